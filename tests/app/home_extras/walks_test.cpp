/*
 * Tests the walk tracker from the step count to the posted walk, plus the history list and the
 * navigation between its screens. Counts fed to the shared StepCounter reach the open recording
 * screen, whose button starts and ends the recording held by the bloc; ending it posts the steps
 * and seconds to the sandbox server, where posted() reads them back. The bloc outlives the screens
 * and also keeps the walks that failed to send, so several tests check it directly as well as
 * through the widgets. Routes are added before the action that calls them.
 */
#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

#include "app/blocs/pedometer/pedometer_bloc.h"
#include "app/blocs/pedometer/step_counter.h"
#include "app/screens/pedometer/pedometer_screen.h"
#include "app/screens/pedometer/recording_walk_screen.h"
#include "app/screens/pedometer/start_button.h"
#include "app/screens/pedometer/start_walk_button.h"
#include "app/screens/pedometer/timer_widget.h"
#include "app/screens/pedometer/view_walks_card.h"
#include "app/screens/pedometer/your_walks_screen.h"
#include "app/screens/pedometer/your_walks_tile.h"
#include "app/screens/route_from_data.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

// Recorded request paths carry a leading slash, while the addRoute calls name the same endpoint
// without one.
constexpr const char* kPost = "/post/postwalkingtracker";

class WalksTest : public HomeExtrasTest {
protected:
    void SetUp() override {
        HomeExtrasTest::SetUp();
        // Screens and tests have to share one bloc, since a recording started by a button on
        // screen is then read through bloc().
        providers.provide<app::PedometerBloc>(
            [this] { return std::make_shared<app::PedometerBloc>(network); });
    }

    std::shared_ptr<app::PedometerBloc> bloc() { return providers.get<app::PedometerBloc>(); }

    // The walks the app posted, in order.
    std::vector<Json> posted() {
        // Rebuilt from the server's log at each call, so it can be polled in waitUntil. Refused
        // and failed posts count too, because the request is logged whatever the answer was.
        std::vector<Json> walks;
        for (const auto& request : server.requests())
            if (request.path == kPost) walks.push_back(Json::parse(request.body));
        return walks;
    }

    // The label holds rich text, so it is turned into plain text before being compared with a line
    // such as "3 Footsteps".
    static QString stepLine(app::RecordingWalkScreen* screen) {
        return QTextDocumentFragment::fromHtml(screen->findChild<QLabel*>(u"stepLine"_qs)->text())
            .toPlainText();
    }
    static QString timer(QWidget* screen) { return screen->findChild<app::TimerWidget*>()->text(); }

    // Returns at once when the bloc already holds this state. To wait for the same kind of state
    // twice, a test must first move the bloc to another one, or the old state satisfies the second
    // wait.
    template <typename State>
    bool waitFor() {
        return testing_support::waitUntil([&] { return std::holds_alternative<State>(bloc()->state()); });
    }
};

TEST(WalkTexts, TimerAndTileTimes) {
    // Minutes are not carried into hours: 3725 seconds are 62 * 60 + 5 and read 62:05, and the
    // minutes may grow to three digits.
    const std::vector<std::pair<int, QString>> timers{
        {0, u"00:00"_qs}, {75, u"01:15"_qs}, {3725, u"62:05"_qs}, {6000, u"100:00"_qs}};
    for (const auto& [seconds, text] : timers) EXPECT_EQ(app::TimerWidget::format(seconds), text) << seconds;

    // Under 60 the text is kept as it came, fractions included. Whole minutes get a decimal (120
    // gives "2.0 min"), others are split (125 = 2 * 60 + 5 gives "2 min 5 secs"), and text that is
    // no number, such as "90s", is shown with "seconds" after it.
    const std::vector<std::pair<QString, QString>> tiles{
        {u"45"_qs, u"45 seconds"_qs},   {u"59"_qs, u"59 seconds"_qs},     {u"60"_qs, u"1.0 min"_qs},
        {u"61"_qs, u"1 min 1 secs"_qs}, {u"120"_qs, u"2.0 min"_qs},       {u"125"_qs, u"2 min 5 secs"_qs},
        {u"3600"_qs, u"60.0 min"_qs},   {u"12.5"_qs, u"12.5 seconds"_qs}, {u"90s"_qs, u"90s seconds"_qs}};
    for (const auto& [time, text] : tiles)
        EXPECT_EQ(app::YourWalksTile::timeText(time), text) << time.toStdString();
}

TEST_F(WalksTest, StepsCountFromTheFirstEventAndStopPostsThemWithTheSeconds) {
    server.addRoute("POST", "post/postwalkingtracker",
                    sandbox::SandboxResponse::json(Json{{"status", 200}, {"message", "saved"}}));
    auto* screen = openScreen(new app::RecordingWalkScreen, u"RecordingWalkScreen"_qs);
    ASSERT_TRUE(waitFor<app::PedometerNotRecording>());
    EXPECT_EQ(screen->startButton()->text(), u"Start"_qs);
    EXPECT_EQ(stepLine(screen), u"0 Footsteps"_qs);

    // Counts before Start are not shown: the line reads 0 while idle.
    app::StepCounter::instance().feedStepCount(4000);
    EXPECT_EQ(stepLine(screen), u"0 Footsteps"_qs);

    click(screen->startButton());
    EXPECT_EQ(screen->startButton()->text(), u"End"_qs);
    ASSERT_TRUE(waitFor<app::PedometerRecording>());
    // The counter reports running totals, and the first one after Start becomes the baseline: 5000
    // shows 0, then 5003 - 5000 = 3 and 5010 - 5000 = 10. The 4000 fed while idle must not serve
    // as the baseline, or the first line would read 1000.
    for (const auto& [count, shown] : std::vector<std::pair<int, QString>>{
             {5000, u"0 Footsteps"_qs}, {5003, u"3 Footsteps"_qs}, {5010, u"10 Footsteps"_qs}}) {
        app::StepCounter::instance().feedStepCount(count);
        EXPECT_EQ(stepLine(screen), shown);
    }
    // A failing step stream keeps the count.
    app::StepCounter::instance().feedStepCountError(u"sensor gone"_qs);
    EXPECT_EQ(stepLine(screen), u"10 Footsteps"_qs);

    // Waits for a real second to pass, so the posted time is not a zero that an unstarted clock
    // would also give.
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc()->recording().elapsedSeconds() >= 1; },
                                           std::chrono::seconds(3)));
    // Read before the click, because ending the walk sets the timer back to 00:00.
    const int seconds = bloc()->recording().elapsedSeconds();
    EXPECT_EQ(timer(screen), app::TimerWidget::format(seconds));
    click(screen->startButton());
    EXPECT_EQ(timer(screen), u"00:00"_qs);
    EXPECT_EQ(screen->startButton()->text(), u"Start"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return posted().size() == 1; }));
    // Both values travel as strings, and comparing the whole body also catches an extra field.
    EXPECT_EQ(posted()[0].dump(),
              Json({{"no_of_steps", "10"}, {"walking_time", std::to_string(seconds)}}).dump());
    ASSERT_TRUE(waitFor<app::PedometerNotRecording>());
    EXPECT_TRUE(bloc()->unsentWalks().empty());
}

TEST_F(WalksTest, ARecordingRunsOnAfterItsScreenClosesAndALaterScreenCountsAfresh) {
    server.addRoute("POST", "post/postwalkingtracker",
                    sandbox::SandboxResponse::json(Json{{"status", 200}, {"message", "saved"}}));
    auto* first = openScreen(new app::RecordingWalkScreen, u"RecordingWalkScreen"_qs);
    click(first->startButton());
    // The first screen takes 100 as its baseline and reaches 50 steps; that count goes away with
    // the screen.
    app::StepCounter::instance().feedStepCount(100);
    app::StepCounter::instance().feedStepCount(150);
    nav.pop();
    // Ticks and counts for the closed screen reach nobody.
    app::StepCounter::instance().feedStepCount(170);
    // The seconds keep rising with no recording screen open, which shows that the clock belongs to
    // the bloc.
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc()->recording().elapsedSeconds() >= 1; },
                                           std::chrono::seconds(3)));
    EXPECT_TRUE(bloc()->recording().isRecording());

    auto* second = openScreen(new app::RecordingWalkScreen, u"RecordingWalkScreen"_qs);
    EXPECT_EQ(second->startButton()->text(), u"End"_qs);
    EXPECT_EQ(timer(second), app::TimerWidget::format(bloc()->recording().elapsedSeconds()));
    // The new screen takes its own baseline, so 7004 - 7000 gives 4. Keeping the old baseline of
    // 100 would give 6904.
    app::StepCounter::instance().feedStepCount(7000);
    app::StepCounter::instance().feedStepCount(7004);
    EXPECT_EQ(stepLine(second), u"4 Footsteps"_qs);
    // The time covers the whole recording since the first screen's Start, although the steps cover
    // only the second screen.
    const int seconds = bloc()->recording().elapsedSeconds();
    click(second->startButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return posted().size() == 1; }));
    EXPECT_EQ(posted()[0]["no_of_steps"], "4");
    EXPECT_EQ(posted()[0]["walking_time"], std::to_string(seconds));
}

TEST_F(WalksTest, ARefusedOrFailedWalkIsShownAndSentAgainBeforeTheNext) {
    int answers = 0;
    // The first post is refused in the reply, the second fails at the transport, then all pass.
    server.addRoute("POST", "post/postwalkingtracker", [&answers](const sandbox::RecordedRequest&) {
        ++answers;
        if (answers == 1)
            return sandbox::SandboxResponse::json(Json{{"status", 400}, {"message", "Walk refused"}});
        if (answers == 2) return sandbox::SandboxResponse::json(Json{{"status", 500}}, 500);
        return sandbox::SandboxResponse::json(Json{{"status", 200}, {"message", "saved"}});
    });
    // Builds the event directly, so the queue of unsent walks is tested without a screen or a
    // running clock.
    const auto walk = [](int steps) {
        return app::PostPedometerWalkData{
            Json{{"no_of_steps", std::to_string(steps)}, {"walking_time", "30"}}};
    };
    bloc()->add(walk(1));
    ASSERT_TRUE(waitFor<app::PedometerDataError>());
    EXPECT_EQ(std::get<app::PedometerDataError>(bloc()->state()).message, u"Walk refused"_qs);
    ASSERT_EQ(bloc()->unsentWalks().size(), 1u);

    // Leaves the error state, otherwise the next wait for PedometerDataError would pass on the
    // first walk's error.
    bloc()->add(app::SetPedometerIdle{});
    ASSERT_TRUE(waitFor<app::PedometerNotRecording>());
    bloc()->add(walk(2));
    ASSERT_TRUE(waitFor<app::PedometerDataError>());
    EXPECT_FALSE(std::get<app::PedometerDataError>(bloc()->state()).message.isEmpty());
    // Walk 1 was tried again first and failed, so walk 2 joined the queue without being posted.
    EXPECT_EQ(bloc()->unsentWalks().size(), 2u);

    bloc()->add(walk(3));
    ASSERT_TRUE(waitFor<app::PedometerNotRecording>());
    EXPECT_TRUE(bloc()->unsentWalks().empty());
    std::vector<std::string> order;
    for (const Json& sent : posted()) order.push_back(sent["no_of_steps"]);
    // Walk 1 goes out alone and is refused, goes out again ahead of walk 2 and fails, then passes
    // in the third round, followed by 2 and 3. Five posts in all, oldest walk first.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "1", "1", "2", "3"}));
}

TEST_F(WalksTest, TheHistoryShowsTheWalksTheEmptyViewOrTheFailure) {
    Json walks = Json::array();
    // The ids run 8 then 3, so a list sorted by id would show up as swapped tiles. The steps are
    // "9" plus the id, giving 98 and 93.
    for (const auto& [id, time] : std::vector<std::pair<std::string, std::string>>{{"8", "125"}, {"3", "45"}})
        walks.push_back(Json{{"id", id},
                             {"user_id", "501"},
                             {"no_of_steps", "9" + id},
                             {"walking_time", time},
                             {"datetime", "2026-12-01 10:30:00"},
                             {"enable", "1"}});
    server.addRoute("GET", "get/userwalkingtracker", sandbox::SandboxResponse::json(reply(walks)));
    auto* screen = openScreen(new app::YourWalksScreen, u"YourWalksScreen"_qs);
    ASSERT_TRUE(waitFor<app::PedometerDataLoaded>());
    // Lets the screen act on the new state and lay out its tiles before their positions are
    // compared.
    QCoreApplication::processEvents();
    auto tiles = screen->content()->findChildren<app::YourWalksTile*>();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_LT(tiles[0]->y(), tiles[1]->y());
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(u"walkSteps"_qs)->text(), u"98"_qs);
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(u"walkTime"_qs)->text(), u"2 min 5 secs"_qs);
    EXPECT_EQ(tiles[1]->findChild<QLabel*>(u"walkTime"_qs)->text(), u"45 seconds"_qs);
    nav.pop();

    // Adding the route again has to replace the earlier answer; the reopened screen then loads an
    // empty list.
    server.addRoute("GET", "get/userwalkingtracker", sandbox::SandboxResponse::json(reply(Json::array())));
    screen = openScreen(new app::YourWalksScreen, u"YourWalksScreen"_qs);
    ASSERT_TRUE(waitFor<app::PedometerNoData>());
    QCoreApplication::processEvents();
    auto* empty = qobject_cast<app::NoData*>(screen->content());
    ASSERT_TRUE(empty);
    // The trailing space is part of the expected message.
    EXPECT_EQ(empty->message(), u"No walk data "_qs);
    nav.pop();

    // A walk with a date that does not parse fails the whole reply.
    walks[1]["datetime"] = "yesterday";
    server.addRoute("GET", "get/userwalkingtracker", sandbox::SandboxResponse::json(reply(walks)));
    screen = openScreen(new app::YourWalksScreen, u"YourWalksScreen"_qs);
    ASSERT_TRUE(waitFor<app::PedometerDataError>());
    QCoreApplication::processEvents();
    auto* error = qobject_cast<app::LoadFailureView*>(screen->content());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->sentence(), u"Something went wrong on our side"_qs);
}

TEST_F(WalksTest, TheEntryOpensByNameAndPushesTheHistoryAndTheRecording) {
    // The history screen opened below loads its walks from this route.
    server.addRoute("GET", "get/userwalkingtracker", sandbox::SandboxResponse::json(reply(Json::array())));
    app::routeOf({u"PedometerScreen"_qs, {}}).open(nav.topRoute());
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::PedometerScreen*>(nav.topRoute()); }));
    // Kept so that the return from the history can be checked as the same page, not just one of
    // the same type.
    auto* entry = nav.topRoute();
    testing_support::spin(std::chrono::milliseconds(10));

    click(entry->findChild<app::ViewWalksCard*>());
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::YourWalksScreen*>(nav.topRoute()); }));
    nav.pop();
    // The entry must be on top again before its second button is clicked.
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == entry; }));
    click(entry->findChild<app::StartWalkButton*>());
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::RecordingWalkScreen*>(nav.topRoute()); }));
}

}  // namespace
}  // namespace home_extras_test
