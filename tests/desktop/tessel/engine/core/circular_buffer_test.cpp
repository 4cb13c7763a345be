/*
 * Exercises a queue of shared items, first from one thread and then with producers and consumers
 * that wait for each other. The constructor flags choose between push order and timestamp order,
 * and between growing when full and making the producer wait. Popping can wait for an item, and
 * flush or shutdown must wake whoever is waiting. The threaded tests combine short sleeps, to let
 * a thread reach its wait, with checks that it is or isn't released. A final run sends many items
 * through a small buffer to bring out lost, doubled or misplaced ones.
 */
#include "desktop/tessel/engine/core/circular_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace tessel;
using namespace std::chrono_literals;

namespace {

// The tag tells apart items with the same timestamp, which is needed to see the order of ties.
struct TimedItem {
    int64_t timestamp = 0;
    int tag = 0;
};
using TimedBuffer = CircularBuffer<TimedItem>;

std::shared_ptr<TimedItem> item(int64_t timestamp, int tag = 0) {
    return std::make_shared<TimedItem>(TimedItem{timestamp, tag});
}

// Pops without waiting until nothing comes back, so it leaves the buffer empty and returns the
// timestamps in pop order.
std::vector<int64_t> drain(TimedBuffer& buffer) {
    std::vector<int64_t> out;
    while (auto next = buffer.pop()) out.push_back(next->timestamp);
    return out;
}

// Waits (bounded) until `done` holds.
bool eventually(const std::function<bool()>& done) {
    // 500 rounds of 2 ms give the condition at least a second; the check after the loop covers the
    // last sleep.
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

}  // namespace

TEST(CircularBuffer, CapacityIsTheNextPowerOfTwo) {
    // A size that is already a power of two stays, 3 goes up to 4, and 0 still gives one slot.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {255, 256}, {256, 256}};
    for (const auto& [initial, capacity] : cases) {
        TimedBuffer buffer(initial);
        EXPECT_EQ(buffer.maxCount(), capacity) << initial;
        EXPECT_EQ(buffer.count(), 0);
    }
    TimedBuffer buffer;
    EXPECT_FLOAT_EQ(buffer.fps(), 24);
    buffer.setFps(30);
    EXPECT_FLOAT_EQ(buffer.fps(), 30);
}

TEST(CircularBuffer, SortedBufferPopsInTimestampOrderKeepingTiesInPushOrder) {
    TimedBuffer sorted(8, true);
    for (int64_t t : {3, 1, 2}) sorted.push(item(t));
    EXPECT_EQ(drain(sorted), (std::vector<int64_t>{1, 2, 3}));

    TimedBuffer ties(8, true);
    // Timestamps 5, 2, 5, 2 carry tags 1 to 4. A new item goes behind those with an equal
    // timestamp, so the 2s come out as tags 2, 4 and the 5s as 1, 3.
    ties.push(item(5, 1));
    ties.push(item(2, 2));
    ties.push(item(5, 3));
    ties.push(item(2, 4));
    std::vector<int> tags;
    while (auto next = ties.pop()) tags.push_back(next->tag);
    EXPECT_EQ(tags, (std::vector<int>{2, 4, 1, 3}));

    TimedBuffer plain(8);
    for (int64_t t : {3, 1, 2}) plain.push(item(t));
    EXPECT_EQ(drain(plain), (std::vector<int64_t>{3, 1, 2}));
}

TEST(CircularBuffer, ExpandingBufferGrowsKeepingOrderAlsoWithAWrappedHead) {
    // The second argument turns sorting on and the third allows growth. The fifth item no longer
    // fits in 4 slots, so the capacity doubles to 8.
    TimedBuffer straight(4, false, true);
    for (int64_t t = 1; t <= 5; ++t) straight.push(item(t));
    EXPECT_EQ(straight.maxCount(), 8);
    EXPECT_EQ(drain(straight), (std::vector<int64_t>{1, 2, 3, 4, 5}));

    TimedBuffer wrapped(4, false, true);
    for (int64_t t = 1; t <= 3; ++t) wrapped.push(item(t));
    wrapped.pop();
    wrapped.pop();                                           // head now at slot 2
    // Item 3 sits in slot 2 and 4 goes to slot 3, then 5 and 6 wrap to slots 0 and 1. Growth must
    // unroll from the head; copying the slots as they lie would put 5 and 6 ahead of 3.
    for (int64_t t = 4; t <= 7; ++t) wrapped.push(item(t));  // tail wraps past the end, then grows
    EXPECT_EQ(wrapped.maxCount(), 8);
    EXPECT_EQ(wrapped.count(), 5);
    EXPECT_EQ(drain(wrapped), (std::vector<int64_t>{3, 4, 5, 6, 7}));

    TimedBuffer sortedWrapped(4, true, true);
    for (int64_t t : {10, 20, 30}) sortedWrapped.push(item(t));
    sortedWrapped.pop();
    sortedWrapped.pop();
    // Only 30 is left here. 25, 5 and 1 must each go in ahead of the current head, so sorting has
    // to work across the wrap and through the growth to five items.
    for (int64_t t : {25, 5, 40, 1}) sortedWrapped.push(item(t));
    EXPECT_EQ(drain(sortedWrapped), (std::vector<int64_t>{1, 5, 25, 30, 40}));
}

TEST(CircularBuffer, FullBufferHoldsItsProducerUntilHalfIsTaken) {
    TimedBuffer buffer(8, false, false);
    std::atomic<int> pushed{0};
    std::thread producer([&] {
        for (int64_t t = 1; t <= 9; ++t) {
            buffer.push(item(t));
            // Written after push() returns, so it stays one behind while a push is blocked: the
            // eighth item is stored and counted, yet pushed remains 7.
            pushed = static_cast<int>(t);
        }
    });
    ASSERT_TRUE(eventually([&] { return buffer.count() == 8; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pushed, 7);  // the eighth push is waiting
    // Three pops leave 5 of 8, still above half, so the producer must stay blocked; the fourth pop
    // leaves 4 and frees it.
    for (int i = 0; i < 3; ++i) buffer.pop();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pushed, 7) << "released before the buffer was down to half";
    EXPECT_EQ(buffer.pop()->timestamp, 4);  // 4 left: released
    // Joining makes sure the ninth push is finished before the counts and the remaining items are
    // read.
    producer.join();
    EXPECT_EQ(pushed, 9);
    EXPECT_EQ(buffer.maxCount(), 8);
    EXPECT_EQ(drain(buffer), (std::vector<int64_t>{5, 6, 7, 8, 9}));  // nothing overwritten
}

TEST(CircularBuffer, WaitingPopGetsTheNextPushOrNoneOnFlushAndShutdown) {
    TimedBuffer buffer(8);
    auto waiting = std::async(std::launch::async, [&] { return buffer.pop(true); });
    // Gives the other thread time to start waiting. If it is slower, the pop finds the item
    // already there and the result is the same.
    std::this_thread::sleep_for(20ms);
    buffer.push(item(7));
    const auto got = waiting.get();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->timestamp, 7);

    // Flush comes first because the buffer is reused and a shutdown is final: a waiting pop after
    // it would return at once and miss the timeout check.
    for (bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown);
        auto woken = std::async(std::launch::async, [&] { return buffer.pop(true); });
        EXPECT_EQ(woken.wait_for(30ms), std::future_status::timeout);
        if (shutdown)
            buffer.shutdown();
        else
            buffer.flush();
        ASSERT_EQ(woken.wait_for(2s), std::future_status::ready);
        EXPECT_EQ(woken.get(), nullptr);
    }
    EXPECT_EQ(buffer.pop(false), nullptr);
}

TEST(CircularBuffer, FlushAndShutdownReleaseABlockedProducer) {
    for (bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown);
        TimedBuffer buffer(2, false, false);
        // One item in two slots doesn't block. The next push fills the buffer, so it stores its
        // item and then waits.
        buffer.push(item(1));
        auto producer = std::async(std::launch::async, [&] { buffer.push(item(2)); });
        EXPECT_EQ(producer.wait_for(30ms), std::future_status::timeout);
        if (shutdown)
            buffer.shutdown();
        else
            buffer.flush();
        ASSERT_EQ(producer.wait_for(2s), std::future_status::ready);
        // The blocked producer's item was already in the buffer, so it is discarded along with the
        // first.
        EXPECT_EQ(buffer.count(), 0);
        EXPECT_EQ(buffer.maxCount(), 2);
    }
}

TEST(CircularBuffer, ConditionalPopLeavesARejectedHead) {
    TimedBuffer buffer(8);
    for (int64_t t : {1, 2, 3}) buffer.push(item(t));
    int seenCount = -1;
    // The condition sees the head and the count with the head still included, here 3. When it says
    // no, pop returns null and leaves the item in place.
    EXPECT_EQ(buffer.pop(false,
                         [&](const std::shared_ptr<TimedItem>& head, int count) {
                             seenCount = count;
                             return head->timestamp > 1;
                         }),
              nullptr);
    EXPECT_EQ(seenCount, 3);
    EXPECT_EQ(buffer.count(), 3);
    EXPECT_EQ(buffer.pop(false, [](const auto& head, int) { return head->timestamp == 1; })->timestamp, 1);
    EXPECT_EQ(buffer.count(), 2);
}

TEST(CircularBuffer, SearchTakesMatchesAndKeepsTheRestInOrder) {
    TimedBuffer buffer(8);
    for (int64_t t : {1, 2, 3, 4, 5}) buffer.push(item(t));
    // Matches are taken out and returned in queue order, and the gaps close, so 1, 3, 5 remain and
    // the later 6 lines up behind them.
    const auto found = buffer.search([](const auto& candidate) { return candidate->timestamp % 2 == 0; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->timestamp, 2);
    EXPECT_EQ(found[1]->timestamp, 4);
    EXPECT_EQ(buffer.count(), 3);
    EXPECT_TRUE(buffer.search([](const auto&) { return false; }).empty());
    buffer.push(item(6));
    EXPECT_EQ(drain(buffer), (std::vector<int64_t>{1, 3, 5, 6}));
}

TEST(CircularBuffer, ShutDownBufferIsInert) {
    TimedBuffer buffer(4);
    buffer.push(item(1));
    // held goes out of scope when the lambda returns, which leaves the buffer as the sole owner.
    // The weak pointer can then show whether shutdown really dropped the item.
    const std::weak_ptr<TimedItem> released = [&] {
        auto held = item(2);
        buffer.push(held);
        return std::weak_ptr<TimedItem>(held);
    }();
    buffer.shutdown();
    EXPECT_TRUE(released.expired());  // flushed items are let go
    buffer.push(item(3));
    EXPECT_EQ(buffer.count(), 0);
    EXPECT_EQ(buffer.pop(), nullptr);
    // A waiting pop on a shut down buffer must return at once; no push could ever wake it, and the
    // test would hang here.
    EXPECT_EQ(buffer.pop(true), nullptr);
    EXPECT_TRUE(buffer.search([](const auto&) { return true; }).empty());
}

// One producer and one consumer over a small blocking buffer: every item arrives once, in order.
TEST(CircularBuffer, StressOneProducerOneConsumer) {
    constexpr int64_t kItems = 200000;
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        // With 16 slots for 200000 items the producer has to block again and again, so a missed
        // wake-up on either side shows as a hang.
        TimedBuffer buffer(16, sorted, false);
        std::thread producer([&] {
            for (int64_t t = 0; t < kItems; ++t) buffer.push(item(t));
        });
        int64_t expected = 0;
        // Collects the order check in one flag, so a misplaced item gives one failure instead of
        // one for each item after it.
        bool ordered = true;
        while (expected < kItems) {
            auto next = buffer.pop(true);
            if (!next) continue;  // a wake-up without an item: loop, as callers do
            ordered = ordered && next->timestamp == expected;
            ++expected;
            if (expected % 1000 == 0) {
                EXPECT_LE(buffer.count(), buffer.maxCount());
            }
        }
        producer.join();
        EXPECT_TRUE(ordered);
        EXPECT_EQ(buffer.count(), 0);
    }
}
