#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tessel {

// The thread-safe queue between a producer and a consumer of timed items (packets waiting to be
// decoded, frames waiting to be shown). A full buffer either grows or makes its producer wait
// until the consumer has taken it down to half; a sorted buffer keeps its items in timestamp
// order, which turns decode order into presentation order. Items are held by shared pointer;
// `Item` needs a `timestamp` member.
template <typename Item>
class CircularBuffer {
public:
    using ItemPtr = std::shared_ptr<Item>;
    using Test = std::function<bool(const ItemPtr& item, int count)>;

    explicit CircularBuffer(int initialCapacity = 256, bool sorted = false, bool expanding = true)
        : m_expanding(expanding), m_sorted(sorted) {
        size_t capacity = 1;
        while (capacity < static_cast<size_t>(std::max(initialCapacity, 1))) capacity <<= 1;
        m_buffer.resize(capacity);
        m_maxCount.store(static_cast<int>(capacity), std::memory_order_relaxed);
        m_mask = capacity - 1;
    }

    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    // Items queued; read without the lock, so it may be one step behind.
    int count() const {
        const uint64_t head = m_headIndex.load(std::memory_order_acquire);
        const uint64_t tail = m_tailIndex.load(std::memory_order_acquire);
        if (tail <= head) return 0;
        return static_cast<int>(std::min<uint64_t>(tail - head, static_cast<uint64_t>(maxCount())));
    }
    int maxCount() const { return m_maxCount.load(std::memory_order_relaxed); }

    // A frame rate the owner keeps with the queue; the buffer never reads it.
    float fps() const { return m_fps.load(std::memory_order_relaxed); }
    void setFps(float fps) { m_fps.store(fps, std::memory_order_relaxed); }

    // Adds an item. On a buffer that does not grow, the push that fills it waits until the
    // consumer has brought it down to half (or a flush or shutdown); a push never replaces a
    // queued item. After shutdown the item is dropped.
    // With `accept`, the item is stored only when it holds, asked under the lock that a flush
    // takes: a producer can tell a flush that went before from one that comes after.
    void push(ItemPtr item, const std::function<bool()>& accept = nullptr) {
        std::unique_lock lock(m_mutex);
        // Only a second producer can find the buffer full here; it waits for room as well.
        m_notFull.wait(lock, [&] { return m_destroyed || m_released || queued() < m_buffer.size(); });
        if (m_destroyed || queued() >= m_buffer.size() || (accept && !accept())) return;
        if (!storeLocked(std::move(item))) return;
        // Loop on the condition: a spurious wake-up must not let the next push overwrite.
        const uint64_t generation = m_generation;
        const size_t half = m_buffer.size() / 2;
        m_notFull.wait(lock, [&] {
            return m_destroyed || m_released || m_generation != generation || queued() <= half;
        });
    }

    // Adds an item when there is room, never waiting. False when the buffer is full and the item
    // was not taken; dropped (after shutdown, or refused by `accept`) counts as taken.
    bool tryPush(const ItemPtr& item, const std::function<bool()>& accept = nullptr) {
        std::lock_guard lock(m_mutex);
        if (m_destroyed || (accept && !accept())) return true;
        if (queued() >= m_buffer.size()) return false;
        storeLocked(item);
        return true;
    }

    // Until the next flush no push waits: one that finds the buffer full drops its item. Frees a
    // producer whose items are stale anyway (a seek is on its way) without dropping what it
    // queued, so that the flush stays the one that goes with the seek.
    void releaseProducers() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_notFull.notify_all();
    }

    // Takes the head item. With `wait`, an empty buffer waits for a push; a flush or shutdown
    // ends the wait with none. With a test, the head is taken only when the test passes on it
    // and the count of queued items.
    ItemPtr pop(bool wait = false, const Test& where = nullptr) {
        std::unique_lock lock(m_mutex);
        if (m_destroyed) return nullptr;
        if (queued() == 0) {
            if (!wait) return nullptr;
            const uint64_t generation = m_generation;
            m_notEmpty.wait(lock, [&] { return m_destroyed || m_generation != generation || queued() > 0; });
            if (m_destroyed || queued() == 0) return nullptr;
        }
        const uint64_t head = m_headIndex.load(std::memory_order_relaxed);
        ItemPtr& slot = m_buffer[head & m_mask];
        if (!slot) return nullptr;
        if (where && !where(slot, static_cast<int>(queued()))) return nullptr;
        ItemPtr item = std::move(slot);
        slot.reset();
        m_headIndex.store(head + 1, std::memory_order_release);
        if (queued() == m_buffer.size() / 2) m_notFull.notify_one();
        return item;
    }

    // Takes out every queued item that passes the test, in queue order; the others stay queued
    // in their order.
    std::vector<ItemPtr> search(const std::function<bool(const ItemPtr& item)>& where) {
        std::vector<ItemPtr> found;
        std::lock_guard lock(m_mutex);
        const uint64_t head = m_headIndex.load(std::memory_order_relaxed);
        const uint64_t tail = m_tailIndex.load(std::memory_order_relaxed);
        uint64_t kept = head;
        for (uint64_t i = head; i < tail; ++i) {
            ItemPtr& slot = m_buffer[i & m_mask];
            if (!slot) break;
            if (where(slot)) {
                found.push_back(std::move(slot));
                slot.reset();
            } else {
                if (kept != i) std::swap(m_buffer[kept & m_mask], slot);
                ++kept;
            }
        }
        if (found.empty()) return found;
        for (uint64_t i = kept; i < tail; ++i) m_buffer[i & m_mask].reset();
        m_tailIndex.store(kept, std::memory_order_release);
        // A producer held at a full buffer may go on once the search took it down to half.
        if (queued() <= m_buffer.size() / 2) m_notFull.notify_all();
        return found;
    }

    // Empties the buffer and wakes every waiting producer and consumer.
    void flush() {
        std::lock_guard lock(m_mutex);
        flushLocked();
    }

    // Empties the buffer for good: later pushes are dropped and pops give none.
    void shutdown() {
        std::lock_guard lock(m_mutex);
        m_destroyed = true;
        flushLocked();
    }

private:
    uint64_t queued() const {
        return m_tailIndex.load(std::memory_order_relaxed) - m_headIndex.load(std::memory_order_relaxed);
    }

    // Stores an item in a buffer with room; true when that filled a buffer that does not grow.
    bool storeLocked(ItemPtr item) {
        const uint64_t tail = m_tailIndex.load(std::memory_order_relaxed);
        const uint64_t head = m_headIndex.load(std::memory_order_relaxed);
        const bool wasEmpty = tail == head;
        m_buffer[tail & m_mask] = std::move(item);
        if (m_sorted) sortIn(tail, head);
        m_tailIndex.store(tail + 1, std::memory_order_release);
        // Wake a waiting consumer before this producer may wait itself (a buffer of one item
        // fills on its first push).
        if (wasEmpty) m_notEmpty.notify_one();
        if (queued() < m_buffer.size()) return false;
        if (m_expanding) {
            grow();
            return false;
        }
        return true;
    }

    // Moves the item just stored at `tail` back past every later timestamp; equal timestamps keep
    // their push order.
    void sortIn(uint64_t tail, uint64_t head) {
        for (uint64_t i = tail; i > head; --i) {
            ItemPtr& before = m_buffer[(i - 1) & m_mask];
            ItemPtr& current = m_buffer[i & m_mask];
            if (!before || before->timestamp <= current->timestamp) break;
            std::swap(before, current);
        }
    }

    void grow() {
        const size_t capacity = m_buffer.size();
        const uint64_t head = m_headIndex.load(std::memory_order_relaxed);
        const size_t count = static_cast<size_t>(queued());
        std::vector<ItemPtr> grown(capacity * 2);
        for (size_t i = 0; i < count; ++i) grown[i] = std::move(m_buffer[(head + i) & m_mask]);
        m_buffer = std::move(grown);
        m_mask = m_buffer.size() - 1;
        m_headIndex.store(0, std::memory_order_release);
        m_tailIndex.store(count, std::memory_order_release);
        m_maxCount.store(static_cast<int>(m_buffer.size()), std::memory_order_relaxed);
    }

    void flushLocked() {
        m_headIndex.store(0, std::memory_order_release);
        m_tailIndex.store(0, std::memory_order_release);
        if (m_destroyed) {
            m_buffer.clear();
            m_buffer.shrink_to_fit();
            m_buffer.resize(1);
            m_mask = 0;
        } else {
            // Keep the storage: a buffer that does not grow never allocates after creation.
            std::fill(m_buffer.begin(), m_buffer.end(), nullptr);
        }
        ++m_generation;
        m_released = false;
        m_notFull.notify_all();
        m_notEmpty.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    std::vector<ItemPtr> m_buffer;
    std::atomic<uint64_t> m_headIndex{0};
    std::atomic<uint64_t> m_tailIndex{0};
    uint64_t m_mask = 0;
    uint64_t m_generation = 0;  // bumped by every flush, so that waiters can tell it apart
    const bool m_expanding;
    const bool m_sorted;
    bool m_destroyed = false;
    bool m_released = false;
    std::atomic<float> m_fps{24};
    std::atomic<int> m_maxCount{1};
};

}  // namespace tessel
