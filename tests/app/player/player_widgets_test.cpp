#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/models/sign_in_data.h"
#include "app/blocs/player/player_route.h"
#include "app/screens/player/mark_as_complete_button.h"
#include "app/screens/player/pdf_on_player_actions.h"
#include "app/screens/player/player_route_opener.h"
#include "app/screens/player/quality_button.h"
#include "app/screens/player/report_content_button.h"
#include "app/screens/player/select_player_sheet.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/player/video_timestamp.h"
#include "app/screens/player/watermark.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/player/player_screen_fixture.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/shell_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxResponse;

class PlayerWidgetsTest : public PlayerScreenTest {
protected:
    void SetUp() override {
        PlayerScreenTest::SetUp();
        // The bloc is built with the fixture's own network, so its requests reach the sandbox
        // server and can be read back with requestsTo.
        providers.provide<VideoTimestampBloc>(
            [this] { return std::make_shared<VideoTimestampBloc>(network); });
        providers.provide<PdfOnPlayerBloc>();
    }
};

TEST_F(PlayerWidgetsTest, TheWatermarkNeedsTheSwitchInMemoryAndAUser) {
    shell_test::storeSignedInUser();
    LocalRepo::setConfiguration(ConfigurationModel::fromJson([] {
        Json data = ConfigurationModel{}.toJson();
        data["basic"]["WATER_MARK_FOR_VIDEOS"] = "1";
        return data;
    }()));
    // The switch is on in the stored configuration only. The watermark must stay away until the
    // flavor holds it, even though a user is signed in.
    flavor->remoteAppConfig = nullptr;  // stored, not yet held in memory
    EXPECT_EQ(Watermark().findChild<WatermarkBuilder*>(), nullptr);

    configure({}, {{"WATER_MARK_FOR_VIDEOS", "1"}});
    Watermark shown;
    ASSERT_NE(shown.findChild<WatermarkBuilder*>(), nullptr);
    // The text is 99 and not the 42 that the fixture's SetUp gives as the user id, so it isn't
    // taken from there.
    EXPECT_EQ(shown.findChild<QLabel*>()->text(), u"99"_qs);

    // The switch stays on in memory, so the missing record alone is what keeps the watermark away.
    LocalRepo::sharedPreferences().remove(u"USER_DATA"_qs);
    EXPECT_EQ(Watermark().findChild<WatermarkBuilder*>(), nullptr) << "no session record";
}

TEST_F(PlayerWidgetsTest, WatermarkJumpsStayInTheirRanges) {
    TimerSeam::setManual(true);
    // Both watermarks draw from this one list, two numbers per jump, and the player jumps first.
    // In the first round the player gets 0.9999 twice and the page 0.0 twice; in the second the
    // player gets 0.5 twice and the page 0.9999 twice. Building them in another order or drawing
    // once more per jump would shift these values. The index wraps round, so further jumps can't
    // run past the end.
    std::vector<double> draws{0.9999, 0.9999, 0.0, 0.0, 0.5, 0.5, 0.9999, 0.9999};
    std::size_t next = 0;
    const auto random = [&] { return draws[next++ % draws.size()]; };
    auto* player = new WatermarkBuilder(u"99"_qs, false, random);
    auto* page = new WatermarkBuilder(u"99"_qs, true, random);
    auto* holder = new QWidget;
    player->setParent(holder);
    page->setParent(holder);
    player->show();
    page->show();
    pushPlayer(holder);
    EXPECT_EQ(player->left(), 0.0) << "bottom-left until the first jump";
    // One millisecond short of the first jump. The next step completes 5000 ms, which pins the
    // interval from both sides.
    TimerSeam::advance(4999ms);
    EXPECT_EQ(player->left(), 0.0);
    TimerSeam::advance(1ms);
    // The window is 600 by 1050. The left edge ranges up to 520, which is 80 less than the width,
    // and the bottom up to 300, which is 1050 divided by 3.5.
    EXPECT_NEAR(player->left(), 520 * 0.9999, 1e-6);
    EXPECT_NEAR(player->bottom(), 300 * 0.9999, 1e-6)
        << "a portrait window: a third and a half of its height";
    EXPECT_NEAR(page->left(), 0.0, 1e-9);
    TimerSeam::advance(5000ms);
    EXPECT_NEAR(player->bottom(), 300 * 0.5, 1e-6);
    EXPECT_NEAR(page->bottom(), 1050 * 0.9999, 1e-6) << "a full page ranges over the whole height";
    EXPECT_LE(player->left(), 520);
    EXPECT_LE(player->bottom(), 300);
}

TEST_F(PlayerWidgetsTest, TimestampsShowOnlyThisVideosListAndHandTapsOver) {
    // The switch is set before the widget is built, as the list is wanted from the start.
    configure({{"VIDEO_TIMESTAMP", "1"}});
    server.addRoute(
        "GET", "get/get_video_timestamps",
        SandboxResponse::json({{"status", 200},
                               {"data",
                                {{{"from_time", "3725"}, {"to_time", "3800"}, {"title", "Limits"}},
                                 {{"from_time", "x"}, {"to_time", "y"}, {"title", "Odd"}}}}}));
    std::vector<std::string> tapped;
    auto* first = new VideoTimestamp("31", "v1", true,
                                     [&](const VideoTimestampModel& m) { tapped.push_back(m.title); });
    pushPlayer(first);
    // The second entry has times that aren't numbers, yet it counts as a row: one bad entry
    // doesn't drop the list.
    testing_support::waitUntil([&] { return first->rowCount() == 2; }, 5s);
    ASSERT_EQ(first->rowCount(), 2);
    const auto starts = first->findChildren<QLabel*>(u"timestampStart"_qs);
    ASSERT_EQ(starts.size(), 2);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    EXPECT_EQ(starts[0]->text(), u"01:02:05"_qs);
    EXPECT_EQ(requestsTo("get/get_video_timestamps").back().queryValue("item_type"), "10");
    auto* row = first->findChildren<VideoTimestampItem*>().front();
    // The row answers to the release by itself, so no press is sent first. The event goes straight
    // to the row, and the point only has to lie inside it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(row, &release);
    EXPECT_EQ(tapped, std::vector<std::string>{"Limits"});

    // The next video's list is not there yet: nothing of the last one shows meanwhile.
    server.addRoute("GET", "get/get_video_timestamps",
                    SandboxResponse::json({{"status", 200}, {"data", Json::array()}}, 200));
    // The test runs no event loop between building this widget and the checks, so they see it
    // before its own answer can have come in. The bloc is the one that served v1, which is how an
    // old list could leak through.
    VideoTimestamp second("31", "v2", false, {});
    EXPECT_EQ(second.rowCount(), 0);
    EXPECT_TRUE(second.isHidden());
}

TEST_F(PlayerWidgetsTest, TheServersListDecidesTheCompletionLabel) {
    const CourseRecordData video = CourseRecordData::fromJson({{"id", "501"},
                                                               {"livestream_links", Json::array()},
                                                               {"download_links", Json::array()},
                                                               {"links", Json::array()},
                                                               {"low_latency_enabled", false}});
    // The course is free because is_paid is "0". The label is then empty, which is what the test
    // takes as no button.
    EXPECT_TRUE(MarkAsCompleteButton(video, AllCourseData::fromJson({{"id", "31"}, {"is_paid", "0"}}))
                    .label()
                    .isEmpty())
        << "a free course shows no button";

    const AllCourseData course =
        AllCourseData::fromJson({{"id", "31"}, {"is_paid", "1"}, {"folder_wise_course", "1"}});
    // Marks the video as complete in the local store before the button exists, because the first
    // label is read from there.
    LocalRepo::toggleVideoCompletion("31", {"501"});
    auto* button = new MarkAsCompleteButton(video, course);
    pushPlayer(button);
    EXPECT_EQ(button->label(), u"Mark as incomplete"_qs);

    // Each answer is in once the store holds the list the server sent: a tap while the last one
    // is still out would be dropped.
    const auto answer = [&](Json data, const std::vector<std::string>& completed) {
        // The route is added again before the tap, so this tap gets the new data and not the
        // previous answer.
        server.addRoute("POST", "post/toggleMarkAsComplete",
                        SandboxResponse::json({{"status", 200}, {"data", data}}));
        button->tap();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return LocalRepo::getLocalVideoHistory("31") == completed; }, 10s));
    };
    // An ASSERT that fails inside the lambda leaves only the lambda. The wrapper around the call
    // is what stops the test as well.
    ASSERT_NO_FATAL_FAILURE(answer({{"501", 1}, {"502", 1}}, {"501", "502"}));
    EXPECT_EQ(button->label(), u"Mark as incomplete"_qs) << "the server still lists it";
    // Json keeps its keys in order here, so this comparison also fixes the order in which the body
    // names them.
    EXPECT_EQ(Json::parse(requestsTo("post/toggleMarkAsComplete").back().body),
              (Json{{"item_id", "31"}, {"item_type", "10"}, {"video_id", "501"}}));
    // An entry of 0 means not complete: 501 leaves the stored list and 502 stays, so the label
    // turns over. The tap alone decides nothing, as the answer before this one shows.
    ASSERT_NO_FATAL_FAILURE(answer({{"501", 0}, {"502", 1}}, {"502"}));
    EXPECT_EQ(button->label(), u"Mark as complete"_qs);

    server.addRoute("POST", "post/toggleMarkAsComplete", SandboxResponse::envelope(500, "down", nullptr));
    button->tap();
    auto* snackBar = platform::SnackBarHost::of(&nav);
    // The snack bar is the sign that the failure has been handled. Checking the label and the
    // store earlier would pass without proving anything.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return snackBar->isShowing() && snackBar->currentMessage() == u"Encountered unexpected error"_qs;
        },
        10s));
    // Two answered taps and the failed one, so the failure wasn't tried again.
    EXPECT_EQ(requestsTo("post/toggleMarkAsComplete").size(), 3u);
    EXPECT_EQ(button->label(), u"Mark as complete"_qs) << "a failure changes nothing";
    EXPECT_EQ(LocalRepo::getLocalVideoHistory("31"), std::vector<std::string>{"502"});
}

TEST_F(PlayerWidgetsTest, TheReportButtonOnlyInReviewModeAndOnlyWithAReason) {
    // testMode hasn't been switched on yet, and without it the button hides itself.
    EXPECT_TRUE(ReportContentButton().isHidden());
    flavor->testMode = true;
    // Lets the test pass three seconds at once with advance, so that anything the dialog might do
    // after a delay comes due without a real wait.
    TimerSeam::setManual(true);
    auto* button = new ReportContentButton;
    pushPlayer(button);
    EXPECT_FALSE(button->isHidden());
    button->openDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(nav.topRouteName(), u"reportContent"_qs);
    auto* report = nav.topRoute()->findChild<QPushButton*>(u"report"_qs);
    ASSERT_NE(report, nullptr);
    report->click();  // no reason: nothing
    // If the empty report had been accepted and closed the dialog after a delay, it would show
    // here.
    TimerSeam::advance(3s);
    EXPECT_EQ(nav.topRouteName(), u"reportContent"_qs);
    nav.topRoute()->findChild<QPlainTextEdit*>()->setPlainText(u"   "_qs);  // blanks are a reason
    report->click();
    // No operation takes a report: the dialog says so and never thanks for one.
    auto* notSent = nav.topRoute()->findChild<QLabel*>(u"reportNotSent"_qs);
    ASSERT_NE(notSent, nullptr);
    // Asks whether the label is visible within its page. The label is in the dialog from the start
    // and is only shown later, so finding it proves nothing by itself.
    EXPECT_TRUE(notSent->isVisibleTo(nav.topRoute()));
    EXPECT_EQ(notSent->text(), QString::fromUtf8(ReportContentButton::kNotSent));
    // The dialog must still be on top after the delay: it stays until the user closes it.
    TimerSeam::advance(3s);
    QCoreApplication::processEvents();
    EXPECT_EQ(nav.topRouteName(), u"reportContent"_qs);
    nav.topRoute()->findChild<QPushButton*>(u"close"_qs)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(nav.topRouteName(), u"playerPage"_qs) << "no success dialog follows";
    // Holds for the whole test, the refused click as well as the accepted one.
    EXPECT_TRUE(server.requests().empty());
}

// Return in the reason's box reports, as "Report" does; Shift+Return breaks the line.
TEST_F(PlayerWidgetsTest, ReturnInTheReasonsBoxReports) {
    flavor->testMode = true;
    auto* button = new ReportContentButton;
    pushPlayer(button);
    button->openDialog();
    QCoreApplication::processEvents();
    ASSERT_EQ(nav.topRouteName(), u"reportContent"_qs);
    auto* box = nav.topRoute()->findChild<QPlainTextEdit*>();
    auto* notSent = nav.topRoute()->findChild<QLabel*>(u"reportNotSent"_qs);
    // Both pointers are used from here on, so a missing child has to stop the test before it is
    // followed.
    ASSERT_TRUE(box && notSent);
    QTest::keyClick(box, Qt::Key_Return);  // no reason: nothing
    EXPECT_FALSE(notSent->isVisibleTo(nav.topRoute()));
    QTest::keyClicks(box, u"wrong"_qs);
    // The box now holds text, so a plain Return would report. Only the Shift key makes this one a
    // line break.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(notSent->isVisibleTo(nav.topRoute()));
    QTest::keyClicks(box, u"video"_qs);
    // The same key that did nothing on the empty box reports now that there is a reason.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(notSent->isVisibleTo(nav.topRoute()));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlayerWidgetsTest, OnePdfOpensAtOnceTwoAskWhich) {
    // Takes the bloc from the same provider the widgets use and listens to it, so states collects
    // what the clicks emit, in order.
    auto bloc = platform::BlocProvider::lookup<PdfOnPlayerBloc>(&nav);
    std::vector<PdfOnPlayerState> states;
    const auto subscription = bloc->listen([&](const PdfOnPlayerState& s) { states.push_back(s); });
    // Builds a record with empty link lists and then lays the given keys over it, so a test names
    // only the PDFs it is about.
    const auto item = [](Json links) {
        Json base = {{"id", "501"},
                     {"livestream_links", Json::array()},
                     {"download_links", Json::array()},
                     {"links", Json::array()},
                     {"low_latency_enabled", false}};
        for (auto& [key, value] : links.items()) base[key] = value;
        return CourseRecordData::fromJson(base);
    };
    // A guarded pointer: it turns null if the page is deleted while a click is still waiting for
    // its answer.
    QPointer<QWidget> context = nav.topRoute();
    // Can be awaited directly, because with one PDF no question is asked and the call ends by
    // itself.
    testing_support::await(PdfOnPlayerActions::clickOnPdf(item({{"pdf_link2", "enc-2"}}), bloc, context));
    testing_support::waitUntil([&] { return states.size() == 1; }, 2s);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(std::get<OpenPdfState>(states[0]).link, "enc-2") << "the only PDF, without a sheet";

    // Both: the sheet; dismissing it opens nothing, choosing opens that one (again a new state).
    platform::fireAndForget(
        PdfOnPlayerActions::clickOnPdf(item({{"pdf_link", "enc-1"}, {"pdf_link2", "enc-2"}}), bloc, context),
        u"pdf"_qs);
    QCoreApplication::processEvents();
    // The first page and the sheet above it. Awaiting the call would hang here, since it waits for
    // an answer that only the test can give; that is why it runs with fireAndForget.
    EXPECT_EQ(nav.depth(), 2);
    nav.pop();
    // Popping the sheet lets the waiting call go on. The spin gives it time to emit a state, which
    // would be wrong here.
    testing_support::spin(50ms);
    EXPECT_EQ(states.size(), 1u);
    platform::fireAndForget(
        PdfOnPlayerActions::clickOnPdf(item({{"pdf_link", "enc-1"}, {"pdf_link2", "enc-2"}}), bloc, context),
        u"pdf"_qs);
    QCoreApplication::processEvents();
    // The second button stands for the second link, enc-2, as the state checked below shows.
    nav.topRoute()->findChildren<QPushButton*>().at(1)->click();
    testing_support::waitUntil([&] { return states.size() == 2; }, 2s);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(std::get<OpenPdfState>(states[1]).link, "enc-2");
    testing_support::await(PdfOnPlayerActions::clickOnPdf(item({{"pdf_link2", "enc-2"}}), bloc, context));
    // The state before this one has the same link. The count goes from 2 to 3 only if an equal
    // state still reaches the listener, without which a user couldn't open the same PDF again.
    testing_support::waitUntil([&] { return states.size() == 3; }, 2s);
    EXPECT_EQ(states.size(), 3u) << "the same PDF twice is shown twice";
}

// What the player routing rules chose opens as they asked: a player by its route, here in place of
// the top page; a helper they name runs itself however it was asked, and no page opens for it.
TEST_F(PlayerWidgetsTest, TheRoutersChoiceOpensAsAskedAndAHelperRunsItself) {
    // Takes the place of the real screen for this route type while it lives, counting the openings
    // and keeping the last route, so it must exist before the opener runs.
    const testing_support::ScreenStandIn<LiveVideoPlayerRoute> player;
    LiveVideoPlayerModel model;
    model.id = "7";
    (void)nav.push(new QWidget, u"redirection"_qs);
    PlayerRouteOpener::open(nav.topRoute(),
                            {{u"LiveVideoPlayerScreen"_qs, {{u"liveModel"_qs, QVariant::fromValue(model)}}},
                             PlayerRoute::How::replace});
    ASSERT_TRUE(testing_support::waitUntil([&] { return player.count() == 1; }, 5s));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"LiveVideoPlayerScreen"_qs; }, 5s));
    // The "redirection" page is gone and the first page is untouched: replace swaps only the top
    // page.
    EXPECT_EQ(nav.routeNames(), (QStringList{u"firstPage"_qs, u"LiveVideoPlayerScreen"_qs}));
    EXPECT_EQ(player.last()->liveModel.id, std::optional<std::string>("7"));

    // A helper (here one that opens nothing) takes the route and opens what it opens itself.
    const testing_support::ScreenStandIn<ZoomMeetingRoute> meeting(
        [](const ZoomMeetingRoute&) -> QWidget* { return nullptr; });
    // Also asks for replace, which must have no effect here: the routes listed at the end still
    // have the player on top.
    PlayerRouteOpener::open(
        nav.topRoute(),
        {{u"ZoomHelper.openZoomMeeting"_qs, {{u"meetingId"_qs, u"55"_qs}}}, PlayerRoute::How::replace});
    // No page is due, so there is nothing to poll for. A short spin gives a wrongly opened one the
    // time to appear.
    testing_support::spin(50ms);
    ASSERT_TRUE(meeting.last());
    EXPECT_EQ(meeting.last()->meetingId, u"55"_qs);
    EXPECT_EQ(nav.routeNames(), (QStringList{u"firstPage"_qs, u"LiveVideoPlayerScreen"_qs}));
}

// A sheet the routers choose shows above the page with what they gave it, and its rows open their
// players from that page.
TEST_F(PlayerWidgetsTest, ASheetTheRoutersChooseShowsAboveThePageAndItsRowsOpenTheirPlayers) {
    const testing_support::ScreenStandIn<RecordedVideoPlayerRoute> recorded;
    const testing_support::ScreenStandIn<LiveYoutubePlayerRoute> site;
    VideoQualitiesChoice choice;
    choice.qualityLinks = std::vector<RecordedVideoQualityModel>{{u"360p"_qs, u"https://v/360"_qs},
                                                                 {u"720p"_qs, u"https://v/720"_qs}};
    // Kept because nav.topRoute() turns into the sheet once it is open, while the opener needs the
    // page below it.
    QWidget* page = nav.topRoute();
    // Looks at the kind of the top route and not its name, so it serves both sheets in this test.
    const auto sheetShows = [&] {
        return testing_support::waitUntil(
            [&] { return nav.topRouteKind() == platform::RouteKind::BottomSheet; }, 5s);
    };
    const auto rowsOf = [&] {
        QStringList labels;
        for (const auto* row : nav.topRoute()->findChildren<QualityButton*>()) labels << row->text();
        return labels;
    };

    PlayerRouteOpener::open(page, {{u"VideoQualitiesPopup"_qs, {{u"choice"_qs, QVariant::fromValue(choice)}}},
                                   PlayerRoute::How::sheet});
    ASSERT_TRUE(sheetShows());
    const auto* qualities = nav.topRoute()->findChild<VideoQualitiesPopup*>();
    ASSERT_TRUE(qualities);
    EXPECT_EQ(qualities->choice(), choice);
    EXPECT_EQ(rowsOf(), (QStringList{u"720p"_qs, u"360p"_qs}));
    QTest::mouseClick(nav.topRoute()->findChildren<QualityButton*>().at(1), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] { return recorded.count() == 1; }, 5s));
    EXPECT_EQ(recorded.last()->videoModel.url, std::optional<std::string>("https://v/360"));
    // The sheet has gone and the player stands directly on the first page, so closing it won't
    // bring the sheet back.
    EXPECT_EQ(nav.routeNames(), (QStringList{u"firstPage"_qs, u"RecordedVideoPlayer"_qs}));

    LiveVideoPlayerModel live;
    live.id = "9";
    // With showPlayer3 false the sheet has two rows. Its page is now the recorded player opened
    // above.
    PlayerRouteOpener::open(nav.topRoute(),
                            {{u"SelectPlayerSheet"_qs,
                              {{u"liveModel"_qs, QVariant::fromValue(live)}, {u"showPlayer3"_qs, false}}},
                             PlayerRoute::How::sheet});
    ASSERT_TRUE(sheetShows());
    ASSERT_TRUE(nav.topRoute()->findChild<SelectPlayerSheet*>());
    EXPECT_EQ(rowsOf(), (QStringList{u"Player 1"_qs, u"Player 2"_qs}));
    // Player 1 leads to the YouTube route, and the id 9 given to the sheet must arrive there
    // unchanged.
    QTest::mouseClick(nav.topRoute()->findChildren<QualityButton*>().at(0), Qt::LeftButton);
    ASSERT_TRUE(testing_support::waitUntil([&] { return site.count() == 1; }, 5s));
    EXPECT_EQ(site.last()->liveModel.id, std::optional<std::string>("9"));
}

}  // namespace
}  // namespace app::player_test
