/*
 * Drives the native player screen against a scripted channel and a sandbox server. A test queues
 * the channel's answers by method, opens the screen, moves the manual clock, and then looks at the
 * recorded calls, the creation maps, the stored watch time and the requests received. Answers must
 * be queued before the screen asks, because a method without a queue is answered as not
 * implemented. Two kinds of time are in play: advance() moves the app's manual timers, while
 * waitUntil and spin let real time pass for replies and network traffic.
 */
#include <QAbstractButton>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/models/course_record_data.h"
#include "app/screens/embedded_player/mac_tessel.h"
#include "app/screens/embedded_player/player_attachments.h"
#include "app/screens/embedded_player/ts_player.h"
#include "app/screens/embedded_player/ts_player_config.h"
#include "app/screens/embedded_player/ts_player_view.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/storage/local_repo.h"
#include "tests/app/embedded_player/native_player_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/shell_fixture.h"

using namespace std::chrono_literals;

namespace app::embedded_test {
namespace {

using platform::EncodableValue;
using platform::MethodResponse;
using Json = nlohmann::ordered_json;

// The creation map as key/value texts, in order.
std::vector<std::pair<QString, QString>> entries(const EncodableValue& map) {
    // Keeps the map's own order, so comparisons check the order of the keys as well as their
    // values. Values are read as text, which is why flags and numbers are expected as "0" or
    // "2.5".
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [key, value] : map.as<EncodableValue::Map>())
        out.emplace_back(key.as<QString>(), value.as<QString>());
    return out;
}

// The id is also the key under which the watch time is stored, so a test can choose an item with
// or without a saved position.
CourseRecordData item(const char* id = "501") { return contentItem({{"id", id}, {"quiz_title_id", "77"}}); }

class TsPlayerTest : public NativePlayerTest {
protected:
    void SetUp() override {
        NativePlayerTest::SetUp();
        // Mark as complete is switched on for all these tests, so a test that finds no box for it
        // has shown that the screen itself left it out.
        configure({{"VIDEO_MARK_AS_COMPLETE", "1"}},
                  {{"PLAYER_REFERAL_CODE", "https://player.velmora.example/"}});
        // Gives the report sent on closing a successful answer.
        server.addRoute("POST", "post/update_video_views_watch_time",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
    }
    // Opens the screen for a streamed item (or `params` as given) and waits for the player.
    TSPLayer* open(TSPLayer::Params params) {
        // Waits until the player is there or the screen has closed itself. The QPointer turns null
        // when the screen is deleted, so a refused video yields null here instead of a dangling
        // pointer.
        auto* screen = new TSPLayer(std::move(params));
        screen->resize(nav.size());
        pushPlayer(screen);
        QPointer<TSPLayer> shown(screen);
        testing_support::waitUntil([shown] { return !shown || shown->tessel() != nullptr; }, 5s);
        return shown;
    }
    // No videoUrl is set, so the link comes from the video model. Tests change single fields of
    // the result to make their case.
    TSPLayer::Params streamed() {
        TSPLayer::Params params;
        params.videoModel = VideoPlayerModel{};
        params.videoModel->url = "https://cdn.velmora.example/v/501/master.m3u8";
        params.content = item();
        params.course = AllCourseData{};
        return params;
    }
    // The closing call, its reply and the report that follows run through the event loop, so
    // popping the screen alone would be too early for checks.
    void closeTop() {
        nav.pop();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        testing_support::spin(50ms);
    }
};

// Checks the map without opening a screen: the configuration and the parameters go in, the ordered
// entries come out.
TEST_F(TsPlayerTest, TheCreationMapFollowsTheConfigurationAndTheItem) {
    shell_test::storeSignedInUser();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> basic;
        bool withItem;
        bool withPhone;
        std::vector<std::pair<QString, QString>> expected;
    };
    const QString link = u"https://cdn.velmora.example/v/501/master.m3u8"_qs;
    // The fallback for the referer. The second case leaves the code out and the third gives an
    // empty one; both expect this address.
    flavor->defaultPlayerReferer = u"https://default-player.velmora.example/"_qs;
    // With the watermark off or "0" the key is missing altogether. With it on but no phone stored,
    // the key stays with an empty value. A missing item likewise leaves an empty title, not a
    // missing one.
    const std::vector<Case> cases{
        {"watermark off, referer given",
         {{"PLAYER_REFERAL_CODE", "https://p.example/"}},
         true,
         true,
         {{u"videoUrl"_qs, link},
          {u"isDownloaded"_qs, u"0"_qs},
          {u"title"_qs, u"Kinematics 1"_qs},
          {u"delay"_qs, u"2.5"_qs},
          {u"referer"_qs, u"https://p.example/"_qs}}},
        {"watermark on with a phone",
         {{"WATER_MARK_FOR_VIDEOS", "1"}},
         true,
         true,
         {{u"videoUrl"_qs, link},
          {u"isDownloaded"_qs, u"0"_qs},
          {u"title"_qs, u"Kinematics 1"_qs},
          {u"watermark"_qs, u"99"_qs},
          {u"delay"_qs, u"2.5"_qs},
          {u"referer"_qs, u"https://default-player.velmora.example/"_qs}}},
        {"watermark on without a phone, no item",
         {{"WATER_MARK_FOR_VIDEOS", "1"}, {"PLAYER_REFERAL_CODE", ""}},
         false,
         false,
         {{u"videoUrl"_qs, link},
          {u"isDownloaded"_qs, u"0"_qs},
          {u"title"_qs, u""_qs},
          {u"watermark"_qs, u""_qs},
          {u"delay"_qs, u"2.5"_qs},
          {u"referer"_qs, u"https://default-player.velmora.example/"_qs}}},
        {"watermark \"0\"",
         {{"WATER_MARK_FOR_VIDEOS", "0"}},
         false,
         true,
         {{u"videoUrl"_qs, link},
          {u"isDownloaded"_qs, u"0"_qs},
          {u"title"_qs, u""_qs},
          {u"delay"_qs, u"2.5"_qs},
          {u"referer"_qs, u"https://default-player.velmora.example/"_qs}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the settings made in SetUp, so the referer given there does not reach a case
        // that names none.
        configure({}, c.basic);
        // The loop does not put the number back, so a case whose expected map depends on the phone
        // belongs before this one.
        if (!c.withPhone) LocalRepo::sharedPreferences().remove(u"USER_MOBILE"_qs);
        TSPLayer::Params params = streamed();
        if (!c.withItem) params.content.reset();
        const TsPlayerConfig config = TSPLayer::playerConfig(params, *LocalRepo::getConfiguration());
        EXPECT_EQ(entries(PlatformPlayerBuilder::buildCreationParams(config)), c.expected);
    }
}

TEST_F(TsPlayerTest, TheScreenShowsTheNativeViewWithItsMapAndTheLinkGivenFirst) {
    TSPLayer::Params params = streamed();
    // Both links are set and differ, so the map shows which one wins: the one given directly, not
    // the model's.
    params.videoUrl = u"https://cdn.velmora.example/picked.m3u8"_qs;
    open(std::move(params));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(entries(made[0])[0],
              std::make_pair(u"videoUrl"_qs, u"https://cdn.velmora.example/picked.m3u8"_qs));
    EXPECT_EQ(entries(made[0]).back(), std::make_pair(u"referer"_qs, u"https://player.velmora.example/"_qs));
}

TEST_F(TsPlayerTest, NoSavedPositionOrZeroMeansNoSeek) {
    // The player claims to be playing and would accept a seek, so if none is made, the saved
    // position is the reason.
    answer(u"getPlayerState"_qs, {MethodResponse::success(u"playing"_qs)});
    answer(u"seekToTimestamp"_qs, {MethodResponse::success(true)});
    open(streamed());
    advance(5s);
    // The first item has nothing stored, this one a stored zero. Both have to count as no
    // position.
    LocalRepo::setVideoWatchTime("502", 0);
    auto params = streamed();
    params.content = item("502");
    open(std::move(params));
    advance(5s);
    EXPECT_TRUE(callsOf(u"seekToTimestamp"_qs).empty());
}

TEST_F(TsPlayerTest, TheResumeSeekWaitsForPlayingAndRetriesARefusal) {
    LocalRepo::setVideoWatchTime("501", 754);
    // Only the third answer allows a seek, and it then repeats for as long as the screen asks.
    answer(u"getPlayerState"_qs,
           {MethodResponse::success(u"unknown"_qs), MethodResponse::success(u"paused"_qs),
            MethodResponse::success(u"playing"_qs)});
    // The first seek is refused and the second accepted. A third would be accepted too, so the
    // count of two below shows that the screen stopped by itself.
    answer(u"seekToTimestamp"_qs, {MethodResponse::success(false), MethodResponse::success(true)});
    open(streamed());
    // Fourteen steps of 100 ms, one step short of the first question at 1500 ms.
    advance(1400ms);
    EXPECT_TRUE(callsOf(u"getPlayerState"_qs).empty()) << "nothing is asked before 1500 ms";
    advance(10s);
    const auto seeks = callsOf(u"seekToTimestamp"_qs);
    ASSERT_EQ(seeks.size(), 2u) << "one refused seek, one that finished, then no more";
    // The position is stored as the whole number 754 and sent as a real number. The second try
    // asks for the same place as the first.
    for (const auto& seek : seeks) EXPECT_EQ(*seek.arguments.find(u"timestamp"_qs), EncodableValue(754.0));
    EXPECT_GE(callsOf(u"getPlayerState"_qs).size(), 3u);
}

TEST_F(TsPlayerTest, AResumeThatNeverSucceedsStopsTrying) {
    LocalRepo::setVideoWatchTime("501", 754);
    answer(u"getPlayerState"_qs, {MethodResponse::success(u"playing"_qs)});
    answer(u"seekToTimestamp"_qs, {MethodResponse::error(u"NO_PLAYER"_qs, u"Player is not initialized"_qs)});
    open(streamed());
    // Eighty steps of 500 ms, meant to outlast the tries. The limit itself is not fixed here: the
    // test asks for more than one try, and for no further ones during the next ten seconds.
    advance(40s, 500ms);
    const auto tries = callsOf(u"seekToTimestamp"_qs).size();
    EXPECT_GT(tries, 1u);
    advance(10s, 500ms);
    EXPECT_EQ(callsOf(u"seekToTimestamp"_qs).size(), tries);
}

TEST_F(TsPlayerTest, ClosingSavesTheWholeSecondsAndReportsThePositionAsRead) {
    answer(u"disposeAndGetTime"_qs, {MethodResponse::success(754.28)});
    TSPLayer* screen = open(streamed());
    // Sixty-one steps of one second, which the report must give back as a watch time of 61.
    advance(61s, 1s);
    // Read before closing, because the screen and its view cannot be asked afterwards.
    const std::int64_t viewId = screen->tessel()->playerView()->platformView()->viewId();
    closeTop();
    testing_support::waitUntil([&] { return !requestsTo("post/update_video_views_watch_time").empty(); }, 5s);
    // The same reading of 754.28 is used twice: cut to 754 for the local store, and in full for
    // the server.
    EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::optional<std::int64_t>(754));
    const auto reports = requestsTo("post/update_video_views_watch_time");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].param("current_position"), std::optional<std::string>("754.28"));
    EXPECT_EQ(reports[0].param("watch_time"), std::optional<std::string>("61"));
    EXPECT_EQ(callsOf(u"getCurrentPlaybackTime"_qs).size(), 0u)
        << "the position is read in the one closing call";
    const auto closings = callsOf(u"disposeAndGetTime"_qs);
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_EQ(
        closings[0].arguments,
        platform::EncodableValue(platform::EncodableValue::Map{{platform::EncodableValue("viewId"), viewId}}))
        << "the closing call names its own view, not whichever opened last";
}

TEST_F(TsPlayerTest, AClosingWithoutAPlayerStoresAndReportsNothing) {
    // Three ways of having no position: two errors and a successful reply of -1. The last one has
    // to be caught by its value, since the call itself did not fail.
    const std::vector<MethodResponse> replies{
        MethodResponse::error(u"NO_PLAYER"_qs, u"Player is not initialized"_qs),
        MethodResponse::error(u"DEALLOCATED"_qs, u"Platform view deallocated"_qs),
        MethodResponse::success(-1.0)};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.code.toStdString());
        // Replaces the queue, so the reply of the previous round cannot be used again.
        answer(u"disposeAndGetTime"_qs, {reply});
        open(streamed());
        closeTop();
        // Something that must not happen cannot be waited for, so the test gives a stray report
        // 200 ms to turn up.
        testing_support::spin(200ms);
        EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::nullopt);
        EXPECT_TRUE(requestsTo("post/update_video_views_watch_time").empty());
    }
}

TEST_F(TsPlayerTest, ADownloadedFileHasNoResumeReportTimeLeftOrMarkAsComplete) {
    // All that a resume and a report need is in place: a saved position, a playing state, accepted
    // seeks and a closing time. What is missing below is then due to the downloaded flag.
    LocalRepo::setVideoWatchTime("501", 754);
    answer(u"getPlayerState"_qs, {MethodResponse::success(u"playing"_qs)});
    answer(u"seekToTimestamp"_qs, {MethodResponse::success(true)});
    answer(u"disposeAndGetTime"_qs, {MethodResponse::success(30.0)});
    TSPLayer::Params params = streamed();
    params.videoUrl = u"/home/student/Downloads/Kinematics 1.mkv"_qs;
    params.isDownloaded = true;
    TSPLayer* screen = open(std::move(params));
    EXPECT_EQ(entries(made.back())[1], std::make_pair(u"isDownloaded"_qs, u"1"_qs));
    // The time left and the box are looked for with the panel open, so a closed panel cannot be
    // why they are missing.
    screen->tessel()->toggleRightPanel();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->findChild<QWidget*>(u"timeLeft"_qs), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(u"markAsCompleteBox"_qs), nullptr);
    advance(5s);
    closeTop();
    testing_support::spin(200ms);
    EXPECT_TRUE(callsOf(u"seekToTimestamp"_qs).empty());
    EXPECT_TRUE(callsOf(u"disposeAndGetTime"_qs).empty());
    // The closing answer of 30 must not replace the saved 754.
    EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::optional<std::int64_t>(754));
    EXPECT_TRUE(requestsTo("post/update_video_views_watch_time").empty());
}

TEST_F(TsPlayerTest, TheFloatingButtonTogglesThePanelAndStaysInsideTheLayout) {
    TSPLayer* screen = open(streamed());
    MacTessel* tessel = screen->tessel();
    EXPECT_EQ(tessel->buttonOffset(), QPoint(20, 20));
    EXPECT_FALSE(tessel->isPanelOpen());
    tessel->floatingButton()->click();
    EXPECT_FALSE(tessel->isPanelOpen()) << "a click goes through the drag filter, not clicked()";
    tessel->toggleRightPanel();
    EXPECT_TRUE(tessel->isPanelOpen());
    EXPECT_TRUE(tessel->panel()->isVisibleTo(tessel));
    const int w = tessel->width(), h = tessel->height();
    // Each axis is limited on its own, to between 0 and the layout's size less 40. A drop at (w -
    // 39, -1) is one too far both ways and lands at (w - 40, 0), while (100, 50) stays as it is.
    const std::vector<std::pair<QPoint, QPoint>> drops{{{-30, -5}, {0, 0}},
                                                       {{w + 100, h + 100}, {w - 40, h - 40}},
                                                       {{100, 50}, {100, 50}},
                                                       {{w - 39, -1}, {w - 40, 0}}};
    for (const auto& [drop, landed] : drops) {
        tessel->dropButtonAt(drop);
        EXPECT_EQ(tessel->buttonOffset(), landed) << drop.x() << "," << drop.y();
    }
}

TEST_F(TsPlayerTest, TheSidePanelShowsTitleTimeLeftAndActions) {
    server.addRoute(
        "GET", "get/canviewvideo",
        sandbox::SandboxResponse::json({{"status", 200},
                                        {"message", "ok"},
                                        {"data", {{"time_left", "12 min"}, {"video_views_left", "3"}}}}));
    // The limit check sits at the top level of the configuration, beside "course". The whole model
    // is replaced, so mark as complete has to be switched on again.
    Json data = ConfigurationModel{}.toJson();
    data["enable_check_video_limits"] = true;
    data["course"]["VIDEO_MARK_AS_COMPLETE"] = "1";
    flavor->remoteAppConfig = std::make_shared<const ConfigurationModel>(ConfigurationModel::fromJson(data));
    TSPLayer* screen = open(streamed());
    // open() returns null when the screen closed itself, which is what a refused check would lead
    // to.
    ASSERT_NE(screen, nullptr) << "the check let the video play";
    ASSERT_NE(screen->tessel(), nullptr);
    screen->tessel()->toggleRightPanel();
    QCoreApplication::processEvents();
    auto* title = screen->findChild<QLabel*>(u"tesselTitle"_qs);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"Kinematics 1"_qs);
    auto* timeLeft = screen->findChild<QLabel*>(u"timeLeft"_qs);
    ASSERT_NE(timeLeft, nullptr);
    // Only the end of the text is compared, so whatever stands before the words is left open.
    EXPECT_TRUE(timeLeft->text().endsWith(u"Time Left : 12 min"_qs));
    EXPECT_NE(screen->findChild<QWidget*>(u"markAsCompleteBox"_qs), nullptr);
}

TEST_F(TsPlayerTest, ARefusedVideoClosesWithTheMessage) {
    server.addRoute("GET", "get/canviewvideo", sandbox::SandboxResponse::envelope(403, "limit", nullptr));
    Json data = ConfigurationModel{}.toJson();
    data["enable_check_video_limits"] = true;
    flavor->remoteAppConfig = std::make_shared<const ConfigurationModel>(ConfigurationModel::fromJson(data));
    // Pushed directly rather than through open(), since no player is expected. Depth 1 means that
    // only the page beneath is left, and the empty list of maps shows that no native view was ever
    // made.
    auto* screen = new TSPLayer(streamed());
    pushPlayer(screen);
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }, 5s));
    EXPECT_TRUE(made.empty());
}

TEST_F(TsPlayerTest, ATappedMarkSeeksTheNativePlayerAndOneThatIsNoNumberSeeksTo0) {
    configure({{"VIDEO_TIMESTAMP", "1"}});
    server.addRoute(
        "GET", "get/get_video_timestamps",
        sandbox::SandboxResponse::json({{"status", 200},
                                        {"data",
                                         {{{"from_time", "12.5"}, {"to_time", "20"}, {"title", "Vectors"}},
                                          {{"from_time", "soon"}, {"to_time", "y"}, {"title", "Odd"}}}}}));
    answer(u"seekToTimestamp"_qs, {MethodResponse::success(true)});
    TSPLayer* screen = open(streamed());
    screen->tessel()->toggleRightPanel();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return screen->findChildren<VideoTimestampItem*>().size() == 2; }, 5s));
    // The release is sent straight to the row, without a press before it. Both rows are tapped in
    // order, so the seeks can be compared by position.
    for (auto* row : screen->findChildren<VideoTimestampItem*>()) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &release);
    }
    // No position is saved in this test, so a resume seek does not add to the two from the taps.
    ASSERT_TRUE(testing_support::waitUntil([&] { return callsOf(u"seekToTimestamp"_qs).size() == 2; }, 5s));
    const auto seeks = callsOf(u"seekToTimestamp"_qs);
    EXPECT_EQ(*seeks[0].arguments.find(u"timestamp"_qs), EncodableValue(12.5));
    EXPECT_EQ(*seeks[1].arguments.find(u"timestamp"_qs), EncodableValue(0.0));
}

TEST(PlayerAttachmentsReading, TimestampStartsAndQuizIds) {
    // Text that is not a number, or is empty, reads as 0 instead of failing.
    const std::vector<std::pair<std::string, double>> reals{
        {"12.5", 12.5}, {"754", 754}, {"abc", 0}, {"", 0}};
    for (const auto& [text, seconds] : reals)
        EXPECT_EQ(PlayerAttachments::realSeconds(text), seconds) << text;
    // A fraction is not cut down: "12.5" gives 0, not 12. Spaces around a whole number are
    // accepted.
    const std::vector<std::pair<std::string, std::int64_t>> wholes{
        {"12.5", 0}, {"754", 754}, {" 9 ", 9}, {"x", 0}};
    for (const auto& [text, seconds] : wholes)
        EXPECT_EQ(PlayerAttachments::wholeSeconds(text), seconds) << text;
    // No quiz can be told in several ways: -1 as text or as a number, a blank, or null, which
    // contentItem turns into a missing member.
    const std::vector<std::pair<Json, bool>> quizzes{
        {"77", true}, {"-1", false}, {" ", false}, {nullptr, false}, {-1, false}};
    for (const auto& [id, shown] : quizzes) {
        EXPECT_EQ(PlayerAttachments::hasQuiz(contentItem({{"quiz_title_id", id}})), shown) << id.dump();
    }
}

// "Attempt Quiz" fetches the quiz by the item's quiz id, under the item's title.
TEST(PlayerAttachmentsReading, AttemptQuizOpensTheItemsQuiz) {
    // Records the route that was asked for and returns no widget, so the click can be checked
    // without a quiz screen.
    testing_support::ScreenStandIn<OpenQuizRoute> quiz(
        [](const OpenQuizRoute&) -> QWidget* { return nullptr; });
    QWidget context;
    // The test owns the chip. It is declared after the context widget and so is destroyed before
    // it.
    const std::unique_ptr<QWidget> chip(
        PlayerAttachments::quizAction(contentItem({{"quiz_title_id", "77"}}), &context));
    auto* button = qobject_cast<QAbstractButton*>(chip.get());
    ASSERT_TRUE(button);
    button->click();
    ASSERT_EQ(quiz.count(), 1);
    EXPECT_EQ(quiz.last()->quizId, u"77"_qs);
    EXPECT_EQ(quiz.last()->title, u"Kinematics 1"_qs);
}

TEST_F(TsPlayerTest, TheRouterNameOpensTheScreen) {
    // The route's arguments arrive by name, with the flag as a bool. The screen is made but not
    // pushed, so the test has to delete it.
    QWidget* screen =
        app::routeOf(
            ScreenTarget{u"TSPLayer"_qs, {{u"videoUrl"_qs, u"/tmp/a.mkv"_qs}, {u"isDownloaded"_qs, true}}})
            .make();
    EXPECT_NE(qobject_cast<TSPLayer*>(screen), nullptr);
    delete screen;
}

}  // namespace
}  // namespace app::embedded_test
