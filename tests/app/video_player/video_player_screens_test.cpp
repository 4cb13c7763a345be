/*
 * Runs the recorded, downloaded and general player screens over fake surfaces and a local server,
 * and checks what the user sees together with the calls that reached the surface and the requests
 * that reached the server. Two kinds of time are in play: the manual clock moves playback and the
 * app's own timers, while server answers and animations need real time. So the tests wait with
 * `waitUntil()` or `spin()` for the latter and use `advance()` and `settle()` for the former. A
 * typical test opens a screen, waits until its surface plays, acts on the controls and then reads
 * both ends.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/video_player/downloaded_video_player.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/on_player_controls_bloc.h"
#include "app/ui/video_player/video_player_host.h"
#include "tests/app/embedded_player/native_player_fixture.h"
#include "tests/app/player/player_screen_fixture.h"
#include "tests/app/video_player/fake_video_surface.h"

using namespace std::chrono_literals;

namespace app::video_test {
namespace {

const QString kHigh = u"https://cdn.velmora.example/v/501/720.m3u8"_qs;
const QString kLow = u"https://cdn.velmora.example/v/501/480.m3u8"_qs;

class VideoPlayerScreensTest : public player_test::PlayerScreenTest {
protected:
    void SetUp() override {
        PlayerScreenTest::SetUp();
        // The factories run later and read `network` through `this` at that time, so they use the
        // fixture's own client.
        providers.provide<RecordedPlayerBloc>(
            [this] { return std::make_shared<RecordedPlayerBloc>(network); });
        providers.provide<VideoTimestampBloc>(
            [this] { return std::make_shared<VideoTimestampBloc>(network); });
        providers.provide<PdfOnPlayerBloc>();
        providers.provide<OnPlayerControlsBloc>();
        server.addRoute("POST", "post/update_video_views_watch_time",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
        // Both qualities last 20 minutes, so the 754.9 s used below is a valid position in either
        // one.
        world.setMedia(kHigh, {20min, 1280, 720, {}});
        world.setMedia(kLow, {20min, 854, 480, {}});
    }
    // The screens are closed while the world and the server still exist, because closing a
    // recorded player sends its watch time.
    void TearDown() override {
        while (nav.depth() > 1) nav.pop();
        FakeSurfaceWorld::settle();
        // Closing reports still on their way finish inside the test.
        testing_support::spin(std::chrono::milliseconds(300));
        PlayerScreenTest::TearDown();
    }
    // Id 501 is also the key under which the tests store and read the saved watch time.
    RecordedVideoPlayer::Params recorded(std::vector<RecordedVideoQualityModel> qualities = {}) {
        RecordedVideoPlayer::Params params;
        params.videoModel.id = "501";
        params.videoModel.courseId = "31";
        params.videoModel.ytFlag = "0";
        params.videoModel.title = "Kinematics 1";
        params.videoModel.url = kHigh.toStdString();
        params.content = embedded_test::contentItem();
        params.course = AllCourseData{};
        params.qualities = std::move(qualities);
        return params;
    }
    // Returns once the queued calls have run, which doesn't mean that the video plays: whether it
    // may play can depend on a server answer. The tests wait for playback themselves.
    RecordedVideoPlayer* openRecorded(RecordedVideoPlayer::Params params) {
        auto* screen = new RecordedVideoPlayer(std::move(params));
        screen->resize(nav.size());
        pushPlayer(screen);
        FakeSurfaceWorld::settle();
        return screen;
    }
    QToolButton* controlsButton(VideoPlayerHost* host, const char* name) {
        return host->playerArea()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // The rows of the top sheet of `navigator`, by label.
    static std::vector<QPushButton*> sheetRows(QWidget* navigator) {
        // An options sheet may still be open beneath the quality sheet. The last one found is
        // taken as the top one, and its rows include Cancel.
        const auto sheets = navigator->findChildren<ActionSheet*>();
        if (sheets.isEmpty()) return {};
        std::vector<QPushButton*> rows;
        for (auto* button : sheets.back()->findChildren<QPushButton*>()) rows.push_back(button);
        return rows;
    }
    // Gives null when no row has this exact text, so a test that expects the row checks it before
    // clicking.
    static QPushButton* row(QWidget* navigator, const QString& text) {
        for (auto* button : sheetRows(navigator))
            if (button->text() == text) return button;
        return nullptr;
    }

    FakeSurfaceWorld world;
};

TEST_F(VideoPlayerScreensTest, TheRecordedPlayerResumesFromTheSavedSecondsAndPlaysOnceAllowed) {
    // Stored in seconds and before the screen is made; the open carries it in milliseconds, so 120
    // becomes 120000.
    LocalRepo::setVideoWatchTime("501", 120);
    RecordedVideoPlayer* screen = openRecorded(recorded());
    // The surface may not exist yet on the first checks, hence the null test before `playing()`.
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    const auto opens = world.last()->callsOf(u"open"_qs);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].arguments.find(u"start"_qs)->as<std::int64_t>(), 120'000);
    EXPECT_EQ(opens[0].arguments.find(u"url"_qs)->as<QString>(), kHigh);
    EXPECT_EQ(opens[0].arguments.find(u"headers"_qs)->find(u"Referer"_qs)->as<QString>(),
              FlavorConfig::instance().defaultPlayerReferer)
        << "no configuration: the default player referer";
    EXPECT_EQ(screen->findChild<QLabel*>(u"videoTitle"_qs)->text(), u"Kinematics 1"_qs);
    EXPECT_EQ(world.last()->callsOf(u"play"_qs).size(), 1u);
}

TEST_F(VideoPlayerScreensTest, AnAllowedRecordedVideoPlaysWithoutWaitingForTheOpensAnswer) {
    FakeMedia opening{20min, 1280, 720, {}};
    // With the answer held back, a screen that waited for it would never send play, and the wait
    // below would time out.
    opening.answersOpen = false;
    world.setMedia(kHigh, opening);
    RecordedVideoPlayer* screen = openRecorded(recorded());
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    // The whole log is compared, so the order counts and an extra call would fail as well.
    EXPECT_EQ(world.methodsCalled(), (std::vector<QString>{u"open"_qs, u"play"_qs}));
    EXPECT_FALSE(screen->playerHost()->controller().value().initialized) << "the open is not answered yet";
    world.last()->answerOpen();
    FakeSurfaceWorld::settle();
    EXPECT_TRUE(screen->playerHost()->controller().value().initialized);
    // The late answer must not lead to a second play.
    EXPECT_EQ(world.last()->callsOf(u"play"_qs).size(), 1u);
}

// With no view limit to check, the answer is known when the screen is made: it shows the player
// at once, not a loader for a repaint first; a limit that is checked shows the loader until its
// answer comes.
TEST_F(VideoPlayerScreensTest, ThePlayerShowsAtOnceWhenNoViewLimitIsChecked) {
    // A refusal matters only in the checked round. The asserts there run before any event does, so
    // they see the screen while its answer is still to come.
    server.addRoute("GET", "get/canviewvideo", sandbox::SandboxResponse::envelope(403, "limit", nullptr));
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "not checked");
        nlohmann::ordered_json data = ConfigurationModel{}.toJson();
        data["enable_check_video_limits"] = checked;
        flavor->remoteAppConfig =
            std::make_shared<const ConfigurationModel>(ConfigurationModel::fromJson(data));
        auto screen = std::make_unique<RecordedVideoPlayer>(recorded());
        auto* loader = screen->findChild<Loading*>();
        ASSERT_NE(loader, nullptr);
        // The screen is never shown, so `isVisible()` would be false for both widgets.
        // `isHidden()` tells whether a widget was hidden explicitly.
        EXPECT_EQ(loader->isHidden(), !checked);
        EXPECT_EQ(screen->findChild<QWidget*>(u"playerScroll"_qs)->isHidden(), checked);
        screen.reset();
        FakeSurfaceWorld::settle();
    }
}

TEST_F(VideoPlayerScreensTest, ARefusedRecordedVideoNeverPlays) {
    server.addRoute("GET", "get/canviewvideo", sandbox::SandboxResponse::envelope(403, "limit", nullptr));
    nlohmann::ordered_json data = ConfigurationModel{}.toJson();
    data["enable_check_video_limits"] = true;
    flavor->remoteAppConfig = std::make_shared<const ConfigurationModel>(ConfigurationModel::fromJson(data));
    openRecorded(recorded());
    // The refusal closes the screen by itself, which leaves just the first page.
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }, 5s));
    FakeSurfaceWorld::settle();
    // Read from the world's shared log, since the surface may already be deleted along with its
    // screen.
    const std::vector<QString> methods = world.methodsCalled();
    EXPECT_NE(std::find(methods.begin(), methods.end(), u"open"_qs), methods.end()) << "it opened, paused";
    EXPECT_EQ(std::find(methods.begin(), methods.end(), u"play"_qs), methods.end());
    // Real time, so that a report sent late would still be caught: a refused video must not count
    // as watched.
    testing_support::spin(300ms);
    EXPECT_TRUE(requestsTo("post/update_video_views_watch_time").empty());
}

TEST_F(VideoPlayerScreensTest, AQualityChangeResumesAtTheShownPositionAndReturnsToFullScreen) {
    RecordedVideoPlayer* screen = openRecorded(recorded({{u"480p"_qs, kLow}, {u"720p"_qs, kHigh}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    FakeVideoSurface* surface = world.last();
    // Not a whole second on purpose: a position cut to seconds on the way would reach the new open
    // as 754000.
    surface->setPosition(754'900ms);
    FakeSurfaceWorld::settle();
    VideoPlayerHost* host = screen->playerHost();
    host->enterFullScreen();
    ASSERT_TRUE(host->isFullScreen());
    // Full screen has a navigator of its own, and the sheets open there, so the rows below are
    // looked up in it and not in `nav`.
    platform::Navigator* fullScreen = host->sheetNavigator();
    ASSERT_NE(fullScreen, &nav);

    controlsButton(host, "optionsButton")->click();
    FakeSurfaceWorld::settle();
    ASSERT_NE(row(fullScreen, u"Playback quality"_qs), nullptr);
    EXPECT_NE(row(fullScreen, u"Cancel"_qs), nullptr);
    row(fullScreen, u"Playback quality"_qs)->click();
    FakeSurfaceWorld::settle();
    ASSERT_EQ(fullScreen->findChildren<ActionSheet*>().back()->findChild<QLabel*>(u"sheetTitle"_qs)->text(),
              u"Select playback quality"_qs);
    // The tick follows the link that plays. The 720p entry was given second, so ticking the first
    // row would fail here.
    EXPECT_NE(row(fullScreen, u"720p"_qs)->findChild<QLabel*>(u"checkMark"_qs), nullptr);
    EXPECT_EQ(row(fullScreen, u"480p"_qs)->findChild<QLabel*>(u"checkMark"_qs), nullptr);
    row(fullScreen, u"480p"_qs)->click();
    FakeSurfaceWorld::settle();

    // The pick closes the sheets and leaves full screen at once; the screen returns to it later by
    // a timer.
    EXPECT_EQ(screen->selectedQuality(), kLow);
    ASSERT_EQ(screen->playerHost(), host) << "the same host, its controls as they were, plays the new link";
    EXPECT_FALSE(screen->playerHost()->isFullScreen());
    // The same surface opens the new link at the position shown, to the millisecond, and plays
    // it; nothing is disposed.
    EXPECT_EQ(world.surfaces(), std::vector<FakeVideoSurface*>{surface});
    ASSERT_EQ(surface->openedUrl(), kLow);
    const std::vector<platform::MethodCall> opens = surface->callsOf(u"open"_qs);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].arguments.find(u"start"_qs)->as<std::int64_t>(), 754'900);
    // Only the last two calls are compared, because the first video and the controls may have sent
    // others before.
    const std::vector<QString> methods = world.methodsCalled();
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(std::vector<QString>(methods.end() - 2, methods.end()),
              (std::vector<QString>{u"open"_qs, u"play"_qs}));
    // Brackets the delay before full screen returns: not yet after 450 ms, but done after 550.
    FakeSurfaceWorld::advance(450ms);
    EXPECT_FALSE(screen->playerHost()->isFullScreen());
    // The 550 ms hold five ticks of 100 ms, so the playhead stands at 755400, which reads as 755
    // whole seconds.
    FakeSurfaceWorld::advance(100ms);
    EXPECT_TRUE(screen->playerHost()->isFullScreen());
    EXPECT_TRUE(surface->playing());
    // 754.9 s and the 550 ms played since: the position went on from where it was shown.
    EXPECT_EQ(screen->getCurrentPosition(), std::optional<QString>(u"755"_qs)) << "the position kept";
    screen->playerHost()->exitFullScreen();
}

TEST_F(VideoPlayerScreensTest, ClosingStoresTheWholeSecondsAndReportsThem) {
    openRecorded(recorded());
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    // The 61 s played become the reported watch time. The jump that follows moves the position but
    // must not add to the time watched.
    FakeSurfaceWorld::advance(61s, 1s);
    // Both the stored and the reported position are cut, not rounded: 754.9 gives 754.
    world.last()->setPosition(754'900ms);
    FakeSurfaceWorld::settle();
    nav.pop();
    FakeSurfaceWorld::settle();
    // The report goes to the server after the page has closed, so it is waited for in real time.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !requestsTo("post/update_video_views_watch_time").empty(); }, 5s));
    EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::optional<std::int64_t>(754));
    const auto reports = requestsTo("post/update_video_views_watch_time");
    // Closing reports once; a second request would count the same 61 s again.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].param("current_position"), std::optional<std::string>("754"));
    EXPECT_EQ(reports[0].param("watch_time"), std::optional<std::string>("61"));
}

TEST_F(VideoPlayerScreensTest, WithoutQualitiesTheQualitySheetListsOnlyCancel) {
    RecordedVideoPlayer* screen = openRecorded(recorded());
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    controlsButton(screen->playerHost(), "optionsButton")->click();
    FakeSurfaceWorld::settle();
    // The quality row is offered even without any links, and its sheet must still have a way out.
    row(&nav, u"Playback quality"_qs)->click();
    FakeSurfaceWorld::settle();
    std::vector<QString> labels;
    for (auto* button : sheetRows(&nav)) labels.push_back(button->text());
    EXPECT_EQ(labels, std::vector<QString>{u"Cancel"_qs});
}

// The router hands the item's links to the player by name; the sheet lists every one, the playing
// one ticked, and a pick switches to it.
TEST_F(VideoPlayerScreensTest, TheItemsQualitiesOpenedByNameAreListedWithThePlayingOneTicked) {
    RecordedVideoPlayer::Params params = recorded();
    // Listed in the opposite order to the quality change test, so the expected rows show that the
    // given order is kept.
    const std::vector<RecordedVideoQualityModel> qualities{{u"720p"_qs, kHigh}, {u"480p"_qs, kLow}};
    // The arguments go by name in a map, with the links as one QVariant holding the whole vector.
    // A reader that asked for another type would get an empty list, and the sheet would show only
    // Cancel.
    QVariantMap args{{u"videoModel"_qs, QVariant::fromValue(params.videoModel)},
                     {u"folderWiseCourse"_qs, false},
                     {u"content"_qs, QVariant::fromValue(*params.content)},
                     {u"qualities"_qs, QVariant::fromValue(qualities)},
                     {u"isAudio"_qs, false}};
    // The cast gives null if the router made some other widget for this name.
    auto* screen = qobject_cast<RecordedVideoPlayer*>(
        app::routeOf(ScreenTarget{u"RecordedVideoPlayer"_qs, args}).make());
    ASSERT_NE(screen, nullptr);
    screen->resize(nav.size());
    pushPlayer(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    controlsButton(screen->playerHost(), "optionsButton")->click();
    FakeSurfaceWorld::settle();
    row(&nav, u"Playback quality"_qs)->click();
    FakeSurfaceWorld::settle();
    std::vector<std::pair<QString, bool>> listed;
    // A row counts as ticked when it has a "checkMark" child, whatever its text says.
    for (auto* button : sheetRows(&nav))
        listed.emplace_back(button->text(), button->findChild<QLabel*>(u"checkMark"_qs) != nullptr);
    const std::vector<std::pair<QString, bool>> expected{
        {u"720p"_qs, true}, {u"480p"_qs, false}, {u"Cancel"_qs, false}};
    EXPECT_EQ(listed, expected);
    row(&nav, u"480p"_qs)->click();
    FakeSurfaceWorld::settle();
    EXPECT_EQ(screen->selectedQuality(), kLow);
    EXPECT_EQ(world.last()->openedUrl(), kLow);
}

// Once the player's sheets close, by a choice or without one, the keys go to the picture again:
// Space then plays and pauses, never presses the page's Back.
TEST_F(VideoPlayerScreensTest, AfterThePlayersSheetsCloseTheKeysGoToThePicture) {
    RecordedVideoPlayer* screen = openRecorded(recorded({{u"480p"_qs, kLow}, {u"720p"_qs, kHigh}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // checks below would see none without this.
    nav.window()->activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == nav.window(); }));
    QWidget* picture = screen->playerHost()->playerArea();
    // The first round changes the video and the second leaves it alone; focus has to end in the
    // same place after both.
    const std::pair<const char*, QString> closings[] = {{"a quality chosen", u"480p"_qs},
                                                        {"the quality sheet cancelled", u"Cancel"_qs}};
    for (const auto& [name, pick] : closings) {
        SCOPED_TRACE(name);
        // Focus starts on the button, so merely giving it back to the widget that had it before
        // would fail the test.
        controlsButton(screen->playerHost(), "optionsButton")->setFocus();
        controlsButton(screen->playerHost(), "optionsButton")->click();
        FakeSurfaceWorld::settle();
        row(&nav, u"Playback quality"_qs)->click();
        FakeSurfaceWorld::settle();
        ASSERT_NE(row(&nav, pick), nullptr);
        row(&nav, pick)->click();
        FakeSurfaceWorld::settle();
        // Cancel leaves the options sheet open: it closes as a tap outside it closes it.
        if (nav.topRouteName() == u"playerOptions"_qs) nav.maybePop();
        // Sheets may take real time to go, so the page is waited for before the focus is checked.
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"playerPage"_qs; }));
        EXPECT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == picture; }))
            << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "nothing");
    }
}

TEST_F(VideoPlayerScreensTest, TheDownloadedPlayerBoxFollowsTheWindowShape) {
    // A window size and the box height expected for it.
    struct Case {
        QSize window;
        int height;
    };
    // The wide window gets a box of 600 and the tall one 240, asked of the function directly
    // before any screen exists.
    for (const Case& c : {Case{{1200, 900}, 600}, Case{{800, 1000}, 240}})
        EXPECT_EQ(DownloadedVideoPlayer::playerBoxHeight(c.window), c.height);

    // The same size as the first case, so the box as laid out must come to the same 600.
    nav.resize(1200, 900);
    DownloadObject download;
    download.name = "Lecture 4";
    // Made through its route and not by its constructor, so the test also covers the registration.
    QWidget* screen =
        screenFor(DownloadedVideoPlayerRoute{.path = u"/data/lecture4.mp4"_qs, .entry = download});
    auto* player = qobject_cast<DownloadedVideoPlayer*>(screen);
    ASSERT_NE(player, nullptr) << "registered, no placeholder";
    player->resize(nav.size());
    pushPlayer(player);
    FakeSurfaceWorld::settle();
    EXPECT_EQ(player->playerBox()->height(), 600);
    EXPECT_EQ(player->findChild<QLabel*>(u"downloadName"_qs)->text(), u"Lecture 4"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    // A local path reaches the surface unchanged, in the same argument that carries a network
    // link.
    EXPECT_EQ(world.last()->openedUrl(), u"/data/lecture4.mp4"_qs);
    EXPECT_NE(player->playerHost()->playerArea()->findChild<QWidget*>(u"OnPlayerSeekControls"_qs), nullptr);
}

TEST_F(VideoPlayerScreensTest, AnUnreadableDownloadShowsItsErrorInThePlayer) {
    world.setMedia(u"/data/gone.mp4"_qs, {1s, 0, 0, u"No such file or directory"_qs});
    auto* player = new DownloadedVideoPlayer(u"/data/gone.mp4"_qs, DownloadObject{});
    pushPlayer(player);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return player->findChild<QLabel*>(u"playerErrorText"_qs) != nullptr; }, 5s));
    // The surface's text is shown as it is, while the general player puts words of its own in
    // front.
    EXPECT_EQ(player->findChild<QLabel*>(u"playerErrorText"_qs)->text(), u"No such file or directory"_qs);
}

TEST_F(VideoPlayerScreensTest, TheGeneralPlayerSendsTheRefererAndShowsItsFailureOrTheGivenView) {
    // Replaces the default referer; the open must then carry this one in its headers.
    configure({}, {{"PLAYER_REFERAL_CODE", "https://player.velmora.example/"}});
    auto* playing = new GeneralVideoPlayer(kHigh, true, true);
    pushPlayer(playing);
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    EXPECT_EQ(world.last()
                  ->callsOf(u"open"_qs)[0]
                  .arguments.find(u"headers"_qs)
                  ->find(u"Referer"_qs)
                  ->as<QString>(),
              u"https://player.velmora.example/"_qs);
    // Closed before the next part, so that a single general player is on the stack at a time.
    nav.pop();

    const QString broken = u"https://cdn.velmora.example/broken.mp4"_qs;
    world.setMedia(broken, {1s, 0, 0, u"HTTP 404"_qs});
    auto* failing = new GeneralVideoPlayer(broken, true, false);
    pushPlayer(failing);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return failing->findChild<QLabel*>(u"failureText"_qs) != nullptr; }, 5s));
    // The screen's own words come before the error text given by the surface.
    EXPECT_EQ(failing->findChild<QLabel*>(u"failureText"_qs)->text(), u"Failed to load video: HTTP 404"_qs);
    nav.pop();

    // The same broken link, but with a thumbnail in the route: the error view takes the place of
    // the failure text, and the two must not appear together.
    QWidget* embedded = screenFor(GeneralVideoPlayerRoute{
        .url = broken, .showAppBar = false, .autoPlay = true, .thumbnail = QString()});
    ASSERT_NE(qobject_cast<GeneralVideoPlayer*>(embedded), nullptr);
    pushPlayer(embedded);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return embedded->findChild<QWidget*>(u"thumbnailErrorView"_qs) != nullptr; }, 5s));
    EXPECT_EQ(embedded->findChild<QLabel*>(u"failureText"_qs), nullptr);
}

// Saves pictures to look at and compares them with nothing; it fails only if a step before them or
// the saving does.
TEST_F(VideoPlayerScreensTest, PicturesOfTheRecordedPlayerWithItsControlsAndQualitySheet) {
    nav.resize(1280, 800);
    RecordedVideoPlayer* screen = openRecorded(recorded({{u"480p"_qs, kLow}, {u"720p"_qs, kHigh}}));
    screen->resize(nav.size());
    ASSERT_TRUE(testing_support::waitUntil([&] { return world.last() && world.last()->playing(); }, 5s));
    // Puts the playhead well into the video, so that the picture shows a partly filled bar.
    world.last()->setPosition(754s);
    FakeSurfaceWorld::advance(300ms);
    controlsButton(screen->playerHost(), "playPauseButton")->click();  // paused: the controls stay up
    // Moves the app's manual timers on; the wait after it is separate because animations don't
    // follow that clock.
    FakeSurfaceWorld::advance(400ms);
    testing_support::spin(400ms);  // the fades run in real time
    const QDir dir(testing_support::artefactDir(u"players"_qs));
    // Grabs the whole navigator, so the page and any sheet above it are in the picture; `save()`
    // gives false if the folder can't be written.
    EXPECT_TRUE(nav.grab().save(dir.filePath(u"recorded_controls.png"_qs)));
    controlsButton(screen->playerHost(), "optionsButton")->click();
    FakeSurfaceWorld::settle();
    row(&nav, u"Playback quality"_qs)->click();
    // Gives the sheet real time to finish appearing before it is grabbed.
    testing_support::spin(400ms);
    EXPECT_TRUE(nav.grab().save(dir.filePath(u"recorded_quality_sheet.png"_qs)));
}

}  // namespace
}  // namespace app::video_test
