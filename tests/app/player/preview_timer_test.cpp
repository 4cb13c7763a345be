/*
 * Checks the free-preview countdown: a budget of 600 seconds for each video and course, the widget
 * that spends and saves it, and the timer seam that supplies test time. Widget tests push the
 * timer onto a navigator, advance manual time, then read the stored seconds and the routes that
 * remain. Network answers still arrive in real time, so those steps wait or spin instead of
 * advancing. Where a test needs a nearly spent countdown, it writes the consumed seconds before
 * the widget opens.
 */
#include <QLabel>
#include <QPointer>
#include <QWindowStateChangeEvent>

#include <gtest/gtest.h>

#include "platform/bloc/detached_tasks.h"

#include "app/base/timer_seam.h"
#include "app/blocs/player/preview_manager.h"
#include "app/screens/player/preview_timer_widget.h"
#include "tests/app/player/player_screen_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;

// Runs the widget on a manual clock: after SetUp the countdown moves only when a test calls
// after(), so a 100-second run costs no real waiting.
class PreviewTimerTest : public PlayerScreenTest {
protected:
    void SetUp() override {
        PlayerScreenTest::SetUp();
        TimerSeam::setManual(true);
    }
    // Reads the saved seconds straight from preferences, past the manager. A key never written
    // gives -1, which stands apart from a stored 0.
    static std::int64_t stored(const char* key) {
        return LocalRepo::sharedPreferences().getInt(QString::fromUtf8(key)).value_or(-1);
    }
    // Fires the timers that fall due within the span, then lets the event loop deliver what they
    // queued, so the checks that follow see the result.
    static void after(std::chrono::milliseconds time) {
        TimerSeam::advance(time);
        QCoreApplication::processEvents();
    }
    // Returns a plain pointer to a widget that is destroyed once its player is popped, so a test
    // that closes the player holds it in a QPointer.
    PreviewTimerWidget* open(std::optional<std::string> courseId = std::string("31")) {
        auto* widget = new PreviewTimerWidget("v1", std::move(courseId));
        pushPlayer(widget);
        QCoreApplication::processEvents();
        return widget;
    }
};

TEST(PreviewBudget, TheCountIsCappedAndKeyedByVideoAndCourse) {
    const PreviewManager& manager = PreviewManager::instance();
    EXPECT_EQ(PreviewManager::key("v1", std::nullopt), u"preview_v1_default"_qs);
    EXPECT_EQ(PreviewManager::key("v1", std::string("31")), u"preview_v1_31"_qs);
    manager.updateConsumedTime("v1", std::nullopt, 700);
    EXPECT_EQ(manager.getConsumedTime("v1", std::nullopt), 600);
    EXPECT_EQ(manager.getRemainingTime("v1", std::nullopt), 0);
    EXPECT_FALSE(manager.shouldAllowPlayback("v1", std::nullopt));
    manager.updateConsumedTime("v2", std::nullopt, 590);
    // 590 + 30 would be 620; the sum is cut to 600.
    manager.incrementConsumedTime("v2", std::nullopt, 30);
    EXPECT_EQ(manager.getConsumedTime("v2", std::nullopt), 600) << "an increment past the budget stores 600";
    manager.updateConsumedTime("v2", std::nullopt, -4);
    manager.incrementConsumedTime("v2", std::nullopt, -4);
    EXPECT_EQ(manager.getConsumedTime("v2", std::nullopt), 600) << "negative values are ignored";
    EXPECT_EQ(manager.getConsumedTime("v3", std::string("9")), 0);
}

TEST_F(PreviewTimerTest, CountsDownSavesEveryFiveSecondsAndStopsOnlyWhenHidden) {
    PreviewTimerWidget* timer = open();
    ASSERT_TRUE(timer->initialized());
    EXPECT_EQ(timer->shownText(), u"10 min 0 sec"_qs);
    after(1s);
    EXPECT_EQ(timer->shownText(), u"9 min 59 sec"_qs);
    EXPECT_EQ(stored("preview_v1_31"), -1) << "nothing saved before a multiple of 5";
    after(4s);
    EXPECT_EQ(stored("preview_v1_31"), 5);
    after(95s);
    EXPECT_EQ(stored("preview_v1_31"), 100);

    // Focus loss leaves the video playing: the countdown goes on.
    after(2s);
    timer->onApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(timer->isTracking());
    // Minimising saves what was watched since the last save, then stops.
    nav.setWindowState(Qt::WindowMinimized);
    // The event carries only the old state and the new one is read from the window, so
    // setWindowState has to come first. sendEvent delivers it before returning.
    QWindowStateChangeEvent minimised(Qt::WindowNoState);
    QCoreApplication::sendEvent(&nav, &minimised);
    EXPECT_FALSE(timer->isTracking());
    EXPECT_EQ(stored("preview_v1_31"), 102);
    after(10s);
    EXPECT_EQ(stored("preview_v1_31"), 102);
    // 600 - 102 = 498: the ten seconds spent minimised cost nothing.
    EXPECT_EQ(timer->remainingSeconds(), 498);

    // Back in front it resumes; hiding the app stops it again.
    timer->onApplicationStateChanged(Qt::ApplicationActive);
    after(3s);
    timer->onApplicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(stored("preview_v1_31"), 105);
}

TEST_F(PreviewTimerTest, ExpiryClosesThePlayerAndOpensTheCourse) {
    server.addRoute(
        "GET", "get/coursenew_by_idv2",
        sandbox::SandboxResponse::json(
            {{"status", 200},
             {"data", {{{"id", "31"}, {"course_name", "Batch"}, {"is_paid", "0"}, {"type", "COURSE"}}}}}));
    // 592 of 600 seconds used leaves 8: three seconds bring it to 5, where the fetch starts, and
    // five more bring it to 0.
    PreviewManager::instance().updateConsumedTime("v1", std::string("31"), 592);
    open();
    after(3s);  // 5 left: the course is fetched ahead of the end
    testing_support::waitUntil([&] { return !requestsTo("get/coursenew_by_idv2").empty(); }, 5s);
    // The course has arrived before the countdown ends.
    testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s);
    after(5s);
    EXPECT_EQ(stored("preview_v1_31"), 600);
    testing_support::waitUntil([&] { return nav.topRouteName() != u"playerPage"_qs && nav.depth() >= 2; },
                               5s);
    EXPECT_FALSE(nav.routeNames().contains(u"playerPage"_qs));
    EXPECT_EQ(nav.depth(), 2) << nav.routeNames().join(u","_qs).toStdString();
    EXPECT_EQ(requestsTo("get/coursenew_by_idv2")[0].queryValue("id"), "31");
}

// The course is fetched in the last seconds; a player closed before the answer leaves the
// answer nothing freed to write into (the sanitizer build sees any such write).
TEST_F(PreviewTimerTest, APlayerClosedDuringTheCourseFetchIsSafe) {
    auto reply = sandbox::SandboxResponse::json(
        {{"status", 200}, {"data", {{{"id", "31"}, {"course_name", "Batch"}, {"type", "COURSE"}}}}});
    // Real time, not manual: the pop below happens while the request is still open, and the 600 ms
    // spin outlasts the delay so that the answer lands.
    reply.delay = 300ms;
    server.addRoute("GET", "get/coursenew_by_idv2", reply);
    PreviewManager::instance().updateConsumedTime("v1", std::string("31"), 594);
    QPointer<PreviewTimerWidget> timer = open();
    after(1s);  // 5 left: the fetch starts
    ASSERT_TRUE(testing_support::waitUntil([&] { return !requestsTo("get/coursenew_by_idv2").empty(); }, 5s));
    nav.pop();
    ASSERT_TRUE(testing_support::waitUntil([&] { return timer.isNull(); }, 5s));
    testing_support::spin(600ms);  // the answer arrives
    EXPECT_EQ(nav.routeNames(), QStringList{u"firstPage"_qs}) << "nothing opens for a closed player";
}

TEST_F(PreviewTimerTest, WithoutBudgetOrCourseTheCountdownOnlyCloses) {
    // Without a course id the count lives under the default key, so that is the one to exhaust.
    PreviewManager::instance().updateConsumedTime("v1", std::nullopt, 600);
    open(std::nullopt);
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(nav.routeNames(), QStringList{u"firstPage"_qs}) << "no budget: closed at once";
    EXPECT_TRUE(server.requests().empty()) << "no course id: nothing to fetch";
}

TEST_F(PreviewTimerTest, BuyNowAfterAFailedFetchFetchesAgain) {
    server.addRoute("GET", "get/coursenew_by_idv2", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    PreviewTimerWidget* timer = open();
    timer->onBuyNow();
    testing_support::waitUntil([&] { return requestsTo("get/coursenew_by_idv2").size() == 1; }, 5s);
    // A press while the fetch is on its way joins it; the second comes once the failure is in.
    ASSERT_TRUE(testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s));
    server.addRoute(
        "GET", "get/coursenew_by_idv2",
        sandbox::SandboxResponse::json(
            {{"status", 200}, {"data", {{{"id", "31"}, {"course_name", "B"}, {"type", "COURSE"}}}}}));
    // A failed fetch must not be kept as an answer: this press sends a second request, and its
    // success opens the course.
    timer->onBuyNow();
    testing_support::waitUntil([&] { return requestsTo("get/coursenew_by_idv2").size() == 2; }, 5s);
    EXPECT_EQ(requestsTo("get/coursenew_by_idv2").size(), 2u);
    testing_support::waitUntil([&] { return nav.depth() == 3; }, 5s);
    EXPECT_EQ(nav.depth(), 3) << "the course opens above the player, which stays";
    EXPECT_TRUE(timer->isTracking());
}

// Has no fixture, so it switches manual time on and off itself; left on, timers in later tests
// would stand still.
TEST(TimerSeamTest, ManualTimeRunsDueTimersInOrder) {
    TimerSeam::setManual(true);
    std::vector<std::string> fired;
    TimerSeam periodic, once, stopper;
    periodic.startPeriodic(std::chrono::milliseconds(1000),
                           [&] { fired.push_back("tick@" + std::to_string(TimerSeam::now().count())); });
    once.startSingleShot(std::chrono::milliseconds(1500),
                         [&] { fired.push_back("once@" + std::to_string(TimerSeam::now().count())); });
    // Falls between the ticks at 2000 and 3000, so the third tick never comes although time runs
    // on to 4000.
    stopper.startSingleShot(std::chrono::milliseconds(2500), [&] { periodic.stop(); });
    TimerSeam::advance(std::chrono::milliseconds(4000));
    // Inside a callback now() is that timer's due time, not the end of the advance; hence 1000,
    // 1500 and 2000.
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@1000", "once@1500", "tick@2000"}));
    EXPECT_EQ(TimerSeam::now().count(), 4000);
    EXPECT_FALSE(once.isActive());
    TimerSeam::setManual(false);
}

}  // namespace
}  // namespace app::player_test
