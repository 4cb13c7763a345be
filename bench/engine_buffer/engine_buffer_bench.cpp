// Cost of handing items from one producer thread to one consumer thread through the engine's
// circular buffer, beside a mutex-guarded std::deque with condition variables doing the same
// work (a blocking bounded queue). Both move the same pre-made items; the ratio is printed.

#include "desktop/tessel/engine/core/circular_buffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Times a hand-off of the same shared items from a producer thread to the calling thread, once
// through the circular buffer and once through a mutex-guarded deque. Each benchmark builds a
// fresh queue per iteration and passes its push and pop to one transfer routine, so both sides run
// the same loop. The mean seconds are left in two globals, which main reads after the benchmarks
// have run to print the ratio.
struct Item {
    int64_t timestamp = 0;
};

constexpr int kItems = 200000;
constexpr int kCapacity = 256;

std::vector<std::shared_ptr<Item>> makeItems() {
    std::vector<std::shared_ptr<Item>> items(kItems);
    for (int i = 0; i < kItems; ++i) items[i] = std::make_shared<Item>(Item{i});
    return items;
}

// A bounded blocking queue in the plainest form: one mutex, two conditions, a deque.
class DequeQueue {
public:
    void push(std::shared_ptr<Item> item) {
        std::unique_lock lock(m_mutex);
        // The predicate is checked again after each wake-up, so a spurious one cannot push the
        // deque past 256 items.
        m_notFull.wait(lock, [&] { return m_items.size() < kCapacity; });
        m_items.push_back(std::move(item));
        m_notEmpty.notify_one();
    }
    std::shared_ptr<Item> pop() {
        std::unique_lock lock(m_mutex);
        m_notEmpty.wait(lock, [&] { return !m_items.empty(); });
        std::shared_ptr<Item> item = std::move(m_items.front());
        m_items.pop_front();
        m_notFull.notify_one();
        return item;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    std::deque<std::shared_ptr<Item>> m_items;
};

// Stays 0 when its benchmark does not run, for example when a filter leaves it out; main then
// prints no ratio.
double g_bufferSeconds = 0;
double g_dequeSeconds = 0;

// The time includes starting and joining the producer thread. The join also keeps the references
// captured by the lambdas valid for as long as the producer uses them.
template <typename Push, typename Pop>
double transfer(const std::vector<std::shared_ptr<Item>>& items, Push push, Pop pop) {
    const auto start = std::chrono::steady_clock::now();
    std::thread producer([&] {
        for (const auto& item : items) push(item);
    });
    // Timestamps run from 0 to 199999 and add up to 19999900000, which needs more than 32 bits.
    int64_t sum = 0;
    for (int received = 0; received < kItems;) {
        // An empty pointer is not counted and the pop is tried again, so the loop ends only after
        // kItems real items.
        if (std::shared_ptr<Item> item = pop()) {
            sum += item->timestamp;
            ++received;
        }
    }
    producer.join();
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CircularBuffer(benchmark::State& state) {
    // Made outside the timed loop, so allocating items costs nothing in the result; this vector
    // also keeps them alive, so no pop frees one.
    const auto items = makeItems();
    double total = 0;
    for (auto _ : state) {
        tessel::CircularBuffer<Item> buffer(kCapacity, false, false);
        const double seconds = transfer(
            items, [&](const std::shared_ptr<Item>& item) { buffer.push(item); },
            [&] { return buffer.pop(true); });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_bufferSeconds = total / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kItems);
    // For example, 0.02 s per iteration gives 0.02 * 1e9 / 200000 = 100 ns per item.
    state.counters["ns_per_item"] = g_bufferSeconds * 1e9 / kItems;
}
BENCHMARK(BM_CircularBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_MutexDeque(benchmark::State& state) {
    const auto items = makeItems();
    double total = 0;
    for (auto _ : state) {
        DequeQueue queue;
        const double seconds = transfer(
            items, [&](const std::shared_ptr<Item>& item) { queue.push(item); }, [&] { return queue.pop(); });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_dequeSeconds = total / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["ns_per_item"] = g_dequeSeconds * 1e9 / kItems;
}
BENCHMARK(BM_MutexDeque)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bufferSeconds > 0 && g_dequeSeconds > 0) {
        std::printf(
            "circular buffer: %.1f ns/item, mutex deque: %.1f ns/item, ratio (buffer / deque): %.2f\n",
            g_bufferSeconds * 1e9 / kItems, g_dequeSeconds * 1e9 / kItems, g_bufferSeconds / g_dequeSeconds);
    }
    return 0;
}
