/*
 * Runs the engine's threading pieces on real threads and checks which thread the work lands on, in
 * what order, and when it stops. Closures record what they see in locals captured by reference,
 * guarded by a mutex or held in atomics, and the test body waits for the work before it reads
 * them. Where the records are plain containers, the queue or the paced thread lives in an inner
 * scope, so its destructor has run before the unguarded reads that follow. The main-thread test
 * relies on the test body being the main thread, whose event loop turns only while a helper waits.
 */
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/serial_work_queue.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/output/paced_output_thread.h"

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

using namespace tessel;
using namespace std::chrono_literals;

namespace {

struct ThreadFacts {
    std::string name;
    size_t stack = 0;
};

// Describes the calling thread, so it has to be called from inside the operation or tick under
// test. The attributes object filled by pthread_getattr_np must be destroyed again.
ThreadFacts currentThreadFacts() {
    ThreadFacts facts;
    char text[16] = {};
    pthread_getname_np(pthread_self(), text, sizeof text);
    facts.name = text;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &facts.stack);
    pthread_attr_destroy(&attributes);
    return facts;
}

}  // namespace

TEST(SerialWorkQueue, RunsOperationsInOrderOnOneNamedThreadWithALargeStack) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<pthread_t> threads;
    ThreadFacts facts;
    {
        SerialWorkQueue queue("Tessel_MEPlayerItem");
        for (int i = 0; i < 5; ++i) {
            // The index is captured by value because the loop moves on before the operation runs.
            // Everything else is captured by reference and declared outside the scope, so it
            // outlives the queue.
            queue.addOperation(i == 0 ? "_open" : "_read", [&, i](SerialWorkQueue::Operation&) {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(pthread_self());
                if (i == 0) facts = currentThreadFacts();
            });
        }
        queue.waitUntilAllOperationsAreFinished();
        EXPECT_EQ(queue.operationCount(), 0u);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (pthread_t thread : threads) EXPECT_TRUE(pthread_equal(thread, threads[0]));
    EXPECT_FALSE(pthread_equal(threads[0], pthread_self()));
    EXPECT_EQ(facts.name, "Tessel_MEPlayer");  // the system keeps 15 characters of "Tessel_MEPlayerItem_open"
    EXPECT_GE(facts.stack, size_t{1} << 20);
}

TEST(SerialWorkQueue, CancellationSkipsWaitingWorkAndFlagsTheRunningOne) {
    SerialWorkQueue queue("Tessel_video");
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> laterRan{false};
    auto running = queue.addOperation("_decode", [&](SerialWorkQueue::Operation& self) {
        started = true;
        while (!self.isCancelled()) std::this_thread::sleep_for(1ms);
        sawCancel = true;
    });
    auto waiting = queue.addOperation("_later", [&](SerialWorkQueue::Operation&) { laterRan = true; });
    while (!started) std::this_thread::sleep_for(1ms);
    // Cancelling before the first operation has started would let the queue skip it like the
    // second one, and sawCancel would stay false. That is why the test waits for `started` first.
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(laterRan);
    EXPECT_TRUE(running->isFinished());
    // A skipped operation counts as both cancelled and finished although its closure did not run,
    // so nobody waiting for it hangs.
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_TRUE(waiting->isCancelled());
}

TEST(SerialWorkQueue, DestructionStopsAndJoinsAndAFailingOperationDoesNotEndTheQueue) {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> afterFailure{false};
    std::atomic<bool> looping{false};
    {
        SerialWorkQueue queue("Tessel_audio");
        // An exception that leaves a thread's function ends the process, so the queue has to catch
        // it and go on to the next operation.
        queue.addOperation("_fail", [](SerialWorkQueue::Operation&) { throw std::runtime_error("broken"); });
        queue.addOperation("_next", [&](SerialWorkQueue::Operation&) { afterFailure = true; });
        queue.waitUntilAllOperationsAreFinished();
        queue.addOperation("_loop", [&](SerialWorkQueue::Operation& self) {
            looping = true;
            while (!self.isCancelled()) std::this_thread::sleep_for(1ms);
            cancelled = true;
        });
        // Running when the queue goes: an operation not yet started is dropped, not cancelled.
        while (!looping) std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(afterFailure);
    EXPECT_TRUE(cancelled);
}

TEST(PacedOutputThread, TicksAtItsIntervalOnANamedThreadWithTheEngineStackOnlyWhilePlaying) {
    const int previousStack = TSOptions::global().stackSize.load();
    // The setting is global and is set before the thread is built, then put back for the tests
    // that share the process. 3 << 20 is 3 MiB, compared below with the stack the thread really
    // got.
    TSOptions::global().stackSize = 3 << 20;
    constexpr double interval = 0.02;
    std::mutex mutex;
    std::vector<double> ticks;
    ThreadFacts facts;
    double playedAt = 0;
    double pausedAt = 0;
    {
        PacedOutputThread thread("Tessel_audio_output", interval, [&](double hostTime) {
            std::lock_guard lock(mutex);
            if (ticks.empty()) facts = currentThreadFacts();
            ticks.push_back(hostTime);
        });
        auto count = [&] {
            std::lock_guard lock(mutex);
            return ticks.size();
        };
        // A tick under way when pause() returns was stamped before it: one stamped later was
        // played while paused, however late a loaded machine runs it.
        auto stampedAfterPause = [&] {
            std::lock_guard lock(mutex);
            return std::count_if(ticks.begin(), ticks.end(), [&](double tick) { return tick > pausedAt; });
        };
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(count(), 0u) << "ticked before play";
        // Stamped before play(), while pausedAt is stamped after pause(), so both bounds err on
        // the lenient side and a slow machine cannot fail a correct thread.
        playedAt = currentMediaTime();
        thread.play();
        EXPECT_TRUE(testing_support::waitUntil([&] { return count() >= 8; }, 5s));
        thread.pause();
        pausedAt = currentMediaTime();
        std::this_thread::sleep_for(80ms);
        EXPECT_EQ(stampedAfterPause(), 0) << "ticked while paused";
        // One tick is asked for while paused. The wait sees it arrive, and the further 60 ms,
        // three intervals, would show a second one.
        thread.tickOnce();
        EXPECT_TRUE(testing_support::waitUntil([&] { return stampedAfterPause() == 1; }, 1s));
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(stampedAfterPause(), 1);
    }
    TSOptions::global().stackSize = previousStack;
    EXPECT_EQ(facts.name, "Tessel_audio_ou");
    EXPECT_GE(facts.stack, size_t{3} << 20);
    // Paced, not run back to back: the i-th tick comes no sooner than i intervals after play(),
    // also where a thread woken late catches up on the ticks it missed.
    for (size_t i = 0; i < ticks.size() && ticks[i] <= pausedAt; ++i)
        EXPECT_GE(ticks[i] - playedAt, static_cast<double>(i) * interval - 0.001) << i;
}

TEST(MainThreadDispatch, RunsAtOnceOnTheMainThreadAndLaterFromWorkers) {
    bool ranInline = false;
    runOnMainThread([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    std::atomic<bool> ran{false};
    std::atomic<bool> onMain{false};
    std::atomic<bool> dropped{true};
    // Both context objects belong to the main thread. This one is deleted after the closure was
    // queued but before events are processed, which must discard the closure.
    auto* gone = new QObject;
    QObject alive;
    std::thread worker([&] {
        runOnMainThread([&] {
            onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            ran = true;
        });
        runOnMainThread(gone, [&] { dropped = false; });
        runOnMainThread(&alive, [&] {});
    });
    // Joining does not process events, so the worker's closures are still queued afterwards. They
    // refer to locals of this test and have to run or be dropped before it returns.
    worker.join();
    EXPECT_FALSE(ran);  // queued, not run on the worker
    delete gone;
    EXPECT_TRUE(testing_support::waitUntil([&] { return ran.load(); }));
    // Gives the closure bound to the deleted object time to run, if it were still queued, before
    // `dropped` is checked.
    testing_support::spin(20ms);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(dropped);
}
