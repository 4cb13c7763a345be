/*
 * Checks a debouncer with real timers: a call waits for its delay, a newer call or cancel() ends
 * it as not run, and its task completes either way. Each call goes through watch, which lets
 * record await the task and put the ending into a shared Outcome, so that a test can look at it at
 * any moment without awaiting anything itself.
 */
#include "app/helpers/debouncer.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using app::Debouncer;
using namespace std::chrono_literals;

namespace {

// Awaits `task` in a coroutine of its own and records what it yielded.
struct Outcome {
    // Set for every ending. A cancelled call leaves both ran and failed false, which is how it is
    // told from one whose action threw.
    bool done = false;
    bool ran = false;
    bool failed = false;
};
// Both parameters are taken by value, because the coroutine goes on after watch has returned and
// needs its own hold on them.
QCoro::Task<> record(QCoro::Task<bool> task, std::shared_ptr<Outcome> outcome) {
    try {
        outcome->ran = co_await std::move(task);
    } catch (const std::exception&) {
        outcome->failed = true;
    }
    outcome->done = true;
}
// QCoro tasks start at once, so a task that is already complete has filled in the outcome by the
// time this returns. Dropping the handle does not stop a coroutine that is still suspended.
std::shared_ptr<Outcome> watch(QCoro::Task<bool> task) {
    auto outcome = std::make_shared<Outcome>();
    auto running = record(std::move(task), outcome);
    (void)running;
    return outcome;
}

TEST(Debouncer, ThreeQuickCallsRunTheLastOnceAndTheOthersCompleteAsCancelled) {
    Debouncer debouncer(60ms);
    std::vector<int> runs;
    QElapsedTimer clock;
    clock.start();
    auto first = watch(debouncer.call([&] { runs.push_back(1); }));
    auto second = watch(debouncer.call([&] { runs.push_back(2); }));
    // Read before the third call, so the measured wait cannot come out shorter than the real one.
    qint64 lastCallAt = clock.elapsed();
    auto third = watch(debouncer([&] { runs.push_back(3); }));
    // No event loop has run since the calls, so the replaced ones were completed directly by the
    // call that replaced them.
    EXPECT_TRUE(first->done && !first->ran);
    EXPECT_TRUE(second->done && !second->ran);
    EXPECT_FALSE(third->done);

    ASSERT_TRUE(testing_support::waitUntil([&] { return third->done; }, 2s));
    // 55 instead of 60 leaves room for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed() - lastCallAt, 55);
    EXPECT_TRUE(third->ran);
    // Goes on past the delay, so that a dropped action that still fired would show up in runs.
    testing_support::spin(100ms);
    EXPECT_EQ(runs, std::vector<int>({3}));
    EXPECT_FALSE(debouncer.isPending());
}

TEST(Debouncer, CancelDropsTheActionAndCompletesItsCall) {
    Debouncer debouncer(40ms);
    bool ran = false;
    auto call = watch(debouncer.call([&] { ran = true; }));
    debouncer.cancel();
    EXPECT_TRUE(call->done);
    EXPECT_FALSE(call->ran);
    testing_support::spin(100ms);
    EXPECT_FALSE(ran);

    // It keeps working for later calls.
    auto later = watch(debouncer.call([&] { ran = true; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return later->done; }, 2s));
    EXPECT_TRUE(ran && later->ran);
}

TEST(Debouncer, AsyncActionCompletesWhenItsOwnWorkEndsAndFailuresReachTheCaller) {
    Debouncer debouncer(10ms);
    bool finished = false;
    auto call = watch(debouncer.call(Debouncer::AsyncAction([&]() -> QCoro::Task<> {
        // The action outlasts the 10 ms delay by 50 ms, so finding finished set proves that the
        // call waited for the work and not just for its start.
        QTimer timer;
        timer.start(50ms);
        co_await timer;
        finished = true;
    })));
    ASSERT_TRUE(testing_support::waitUntil([&] { return call->done; }, 2s));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(call->ran);

    auto failing = watch(debouncer.call(Debouncer::AsyncAction([]() -> QCoro::Task<> {
        throw std::runtime_error("search failed");
        // Never reached, but it makes the lambda a coroutine, so the exception travels inside the
        // returned task.
        co_return;
    })));
    ASSERT_TRUE(testing_support::waitUntil([&] { return failing->done; }, 2s));
    EXPECT_TRUE(failing->failed);

    auto plainFailing = watch(debouncer.call([] { throw std::runtime_error("boom"); }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return plainFailing->done; }, 2s));
    EXPECT_TRUE(plainFailing->failed);
}

}  // namespace
