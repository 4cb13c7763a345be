/*
 * Checks two ways of moving work between threads: SerialWorkQueue, which runs operations one after
 * another on its own thread, and runOnMainThread, which hands a callable to the application's main
 * thread. The tests pass lambdas that write captured locals and read those locals after a wait or
 * a join; a mutex or atomics cover what crosses threads. Cancellation is cooperative, so a running
 * operation has to poll isCancelled() to end early.
 */
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/serial_work_queue.h"

#include "support/test_helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <pthread.h>
#include <vector>

using namespace tessel;
using namespace std::chrono_literals;

TEST(SerialWorkQueue, RunsOperationsInOrderOnOneNamedThreadWithALargeStack) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<pthread_t> threads;
    std::string name;
    size_t stack = 0;
    {
        SerialWorkQueue queue("Tessel_MEPlayerItem");
        for (int i = 0; i < 5; ++i) {
            // i is captured by value because the loop moves on before the operation may run; the
            // references are to locals that outlive the queue.
            queue.addOperation(i == 0 ? "_open" : "_read", [&, i](SerialWorkQueue::Operation&) {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(pthread_self());
                if (i == 0) {
                    // Sixteen bytes hold the 15 characters Linux allows plus the terminating null.
                    char text[16] = {};
                    pthread_getname_np(pthread_self(), text, sizeof text);
                    name = text;
                    pthread_attr_t attributes;
                    pthread_getattr_np(pthread_self(), &attributes);
                    pthread_attr_getstacksize(&attributes, &stack);
                    pthread_attr_destroy(&attributes);
                }
            });
        }
        queue.waitUntilAllOperationsAreFinished();
        EXPECT_EQ(queue.operationCount(), 0u);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (pthread_t thread : threads) EXPECT_TRUE(pthread_equal(thread, threads[0]));
    EXPECT_FALSE(pthread_equal(threads[0], pthread_self()));
    EXPECT_EQ(name, "Tessel_MEPlayer");  // the system keeps 15 characters of "Tessel_MEPlayerItem_open"
    EXPECT_GE(stack, size_t{1} << 20);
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
    // By now _decode is known to be running; cancelled earlier, it could be skipped like _later
    // and sawCancel would stay false.
    queue.cancelAllOperations();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(laterRan);
    EXPECT_TRUE(running->isFinished());
    // A skipped operation must still count as finished, although its body did not run.
    EXPECT_TRUE(waiting->isFinished());
    EXPECT_TRUE(waiting->isCancelled());
}

TEST(SerialWorkQueue, DestructionStopsAndJoinsAndAFailingOperationDoesNotEndTheQueue) {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> afterFailure{false};
    {
        SerialWorkQueue queue("Tessel_audio");
        queue.addOperation("_fail", [](SerialWorkQueue::Operation&) { throw std::runtime_error("broken"); });
        queue.addOperation("_next", [&](SerialWorkQueue::Operation&) { afterFailure = true; });
        queue.waitUntilAllOperationsAreFinished();
        // This operation ends only once cancelled, so leaving the block would hang unless the
        // destructor cancels before it joins.
        queue.addOperation("_loop", [&](SerialWorkQueue::Operation& self) {
            while (!self.isCancelled()) std::this_thread::sleep_for(1ms);
            cancelled = true;
        });
        // Gives _loop time to start; cancelled before that, it could be skipped and leave the flag
        // unset.
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(afterFailure);
    EXPECT_TRUE(cancelled);
}

TEST(MainThreadDispatch, RunsAtOnceOnTheMainThreadAndLaterFromWorkers) {
    bool ranInline = false;
    runOnMainThread([&] { ranInline = true; });
    EXPECT_TRUE(ranInline);

    std::atomic<bool> ran{false};
    std::atomic<bool> onMain{false};
    std::atomic<bool> dropped{true};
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
    // The main thread processes no events while blocked in join, so nothing the worker queued can
    // have run by the next check.
    worker.join();
    EXPECT_FALSE(ran);  // queued, not run on the worker
    // The receiver goes before events are processed, which must discard the call queued for it.
    delete gone;
    EXPECT_TRUE(testing_support::waitUntil([&] { return ran.load(); }));
    // More event processing gives a call wrongly kept for the deleted object its chance to clear
    // dropped.
    testing_support::spin(20ms);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(dropped);
}
