#include <QApplication>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/base/app_host.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/screens/player/watermark.h"
#include "app/screens/navigate.h"
#include "app/screens/video_player/downloaded_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/on_player_controls_bloc.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "tests/app/embedded_player/native_player_fixture.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tests/app/player/player_screen_fixture.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/app/video_player/walk/walk_media.h"

using namespace std::chrono_literals;

namespace app::video_walk_test {
namespace {

using embedded_test::WalkMedia;
using embedded_test::WalkStream;

class VideoPlayerWalkTest : public player_test::PlayerScreenTest {
protected:
    static void SetUpTestSuite() {
        qputenv("SDL_DISKAUDIOFILE", WalkStream::scratchFile(u"player-walk-audio.raw"_qs).toLocal8Bit());
    }
    static void TearDownTestSuite() { embedded_test::keepGlDriverLoaded(); }

    void SetUp() override {
        PlayerScreenTest::SetUp();
        providers.provide<RecordedPlayerBloc>(
            [this] { return std::make_shared<RecordedPlayerBloc>(network); });
        providers.provide<VideoTimestampBloc>(
            [this] { return std::make_shared<VideoTimestampBloc>(network); });
        providers.provide<PdfOnPlayerBloc>();
        providers.provide<OnPlayerControlsBloc>();
        AppHost::attach(&plugins.context);
        nav.resize(1280, 800);
        media = WalkMedia::make();
        ASSERT_FALSE(media.downloadFile.isEmpty()) << "ffmpeg made no media";
        server.loadFixtures(media.stream.dataDir.toStdString());
        // A signed-in student with video watermarks on: the players show the phone number.
        shell_test::storeSignedInUser();
        configure({}, {{"PLAYER_REFERAL_CODE", server.baseUrl()}, {"WATER_MARK_FOR_VIDEOS", "1"}});
        server.addRoute("POST", "post/update_video_views_watch_time",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
    }
    void TearDown() override {
        while (nav.depth() > 1) nav.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The closing report's answer arrives.
        testing_support::spin(500ms);
        AppHost::attach(nullptr);
        PlayerScreenTest::TearDown();
    }

    QString link(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }

    static CustomCupertinoControls* controls(VideoPlayerHost* host) {
        return host->playerArea()->findChild<CustomCupertinoControls*>();
    }
    // The widget that takes the keys in the player's window. The test asks the window rather than
    // the application: on the shared X display another program's window may be the active one.
    static QWidget* keyTarget(VideoPlayerHost* host) { return host->playerArea()->window()->focusWidget(); }
    static QToolButton* controlsButton(VideoPlayerHost* host, const char* name) {
        return host->playerArea()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // The row labelled `text` of the top sheet.
    QPushButton* sheetRow(const QString& text) {
        const auto sheets = nav.findChildren<ActionSheet*>();
        if (sheets.isEmpty()) return nullptr;
        for (auto* button : sheets.back()->findChildren<QPushButton*>())
            if (button->text() == text && button->isVisible()) return button;
        return nullptr;
    }
    // The host's video plays from its surface: reported playing past `from` with a frame drawn.
    bool playsPast(VideoPlayerHost* host, std::chrono::milliseconds from, std::chrono::seconds within = 20s) {
        return testing_support::waitUntil(
            [&] {
                const VideoPlayerValue& value = host->controller().value();
                return value.initialized && value.playing && value.position > from &&
                       embedded_test::showsAFrame(host->playerArea());
            },
            within);
    }
    // Pauses with the controls' own button, so that the controls stay up for a picture.
    void pauseWithControlsUp(VideoPlayerHost* host) {
        controlsButton(host, "playPauseButton")->click();
        ASSERT_TRUE(testing_support::waitUntil([&] { return !host->controller().value().playing; }, 5s));
        ASSERT_TRUE(testing_support::waitUntil([&] { return !controls(host)->controlsHidden(); }, 5s));
        testing_support::spin(400ms);  // the fades run in real time
    }
    bool asked(const std::string& path) {
        for (const auto& request : server.requests())
            if (request.routePath() == path) return true;
        return false;
    }

    embedded_test::ProgramPlugins plugins;
    WalkMedia media;
};

// The downloaded file plays on a real surface under the controls and the watermark.
TEST_F(VideoPlayerWalkTest, TheDownloadedPlayerPlaysTheFileUnderItsControlsAndWatermark) {
    DownloadObject download;
    download.name = "Vectors in motion";
    QWidget* screen = screenFor(DownloadedVideoPlayerRoute{.path = media.downloadFile, .entry = download});
    auto* player = qobject_cast<DownloadedVideoPlayer*>(screen);
    ASSERT_NE(player, nullptr);
    player->resize(nav.size());
    pushPlayer(player);
    VideoPlayerHost* host = player->playerHost();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(playsPast(host, 500ms)) << host->controller().value().error.toStdString();
    const VideoPlayerValue& value = host->controller().value();
    EXPECT_EQ(value.width, 640);
    EXPECT_EQ(value.height, 360);
    EXPECT_NEAR(double(value.duration.count()), WalkStream::kSeconds * 1000, 1000);
    EXPECT_EQ(player->playerBox()->height(), DownloadedVideoPlayer::playerBoxHeight(nav.size()));
    auto* watermark = host->playerArea()->findChild<WatermarkBuilder*>();
    ASSERT_NE(watermark, nullptr);
    EXPECT_TRUE(watermark->isVisible());

    ASSERT_NO_FATAL_FAILURE(pauseWithControlsUp(host));
    EXPECT_TRUE(embedded_test::saveScreenshot(&nav, u"downloaded_controls_watermark"_qs));
}

// A keyboard walk on the real surface: the picture has the focus once the player is up; Space
// pauses and plays; Right moves 1 % and, paused, the picture follows the seek at once; the
// full-screen button takes the picture into its own window and Escape brings it back; played to
// its end, play starts again at 0:00.
TEST_F(VideoPlayerWalkTest, TheDownloadedPlayerAnswersItsKeysSeeksPausedAndReplaysFromTheStart) {
    DownloadObject download;
    download.name = "Vectors in motion";
    auto* player = qobject_cast<DownloadedVideoPlayer*>(
        screenFor(DownloadedVideoPlayerRoute{.path = media.downloadFile, .entry = download}));
    ASSERT_NE(player, nullptr);
    player->resize(nav.size());
    pushPlayer(player);
    VideoPlayerHost* host = player->playerHost();
    ASSERT_TRUE(playsPast(host, 500ms)) << host->controller().value().error.toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return keyTarget(host) == host->playerArea(); }, 5s));
    const VideoPlayerValue& value = host->controller().value();

    QTest::keyClick(keyTarget(host), Qt::Key_Space);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !value.playing; }, 5s));
    testing_support::spin(300ms);
    QWidget* picture = embedded_test::videoPicture(host->playerArea());
    ASSERT_NE(picture, nullptr);
    const QImage paused = embedded_test::shownBy(picture);
    const std::chrono::milliseconds from = value.position;
    for (int i = 0; i < 10; ++i) QTest::keyClick(keyTarget(host), Qt::Key_Right);
    EXPECT_NEAR(double((value.position - from).count()), 3000, 50) << "ten steps of 1 % of 30 s";
    EXPECT_TRUE(testing_support::waitUntil([&] { return embedded_test::shownBy(picture) != paused; }, 10s))
        << "the paused picture follows the seek";
    EXPECT_FALSE(value.playing);
    QTest::keyClick(keyTarget(host), Qt::Key_Space);
    ASSERT_TRUE(testing_support::waitUntil([&] { return value.playing; }, 5s));

    controlsButton(host, "fullScreenButton")->click();
    ASSERT_TRUE(host->isFullScreen());
    ASSERT_TRUE(testing_support::waitUntil([&] { return keyTarget(host) == host->playerArea(); }, 5s));
    QTest::keyClick(keyTarget(host), Qt::Key_Escape);
    EXPECT_FALSE(host->isFullScreen());
    EXPECT_EQ(host->playerArea()->window(), nav.window());
    EXPECT_EQ(nav.depth(), 2) << "Escape in full screen does not leave the player";

    host->controller().seekTo(value.duration - 1s);
    ASSERT_TRUE(testing_support::waitUntil([&] { return value.completed; }, 10s));
    controlsButton(host, "playPauseButton")->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return value.playing && !value.completed; }, 5s));
    EXPECT_LT(value.position, 1500ms) << "a replay starts at the beginning";
    EXPECT_TRUE(host->playerArea()->findChild<QLabel*>(u"elapsedTime"_qs)->text().startsWith(u"00:0"_qs));
}

// The recorded lecture plays from the sandbox with the player referer; picking the other quality
// in the sheet swaps the stream on the same surface and picture near the same second.
TEST_F(VideoPlayerWalkTest, TheRecordedPlayerSwitchesQualityOnTheSandboxStream) {
    const QString high = link(media.stream.playlistPath);
    const QString low = link(media.lowPlaylistPath);
    RecordedVideoPlayer::Params params;
    params.videoModel.id = "902";
    params.videoModel.courseId = "31";
    params.videoModel.ytFlag = "0";
    params.videoModel.title = "Vectors in motion";
    params.videoModel.url = high.toStdString();
    params.content = embedded_test::contentItem();
    params.course = AllCourseData{};
    params.qualities = {{u"180p"_qs, low}, {u"360p"_qs, high}};
    auto* screen = new RecordedVideoPlayer(std::move(params));
    screen->resize(nav.size());
    pushPlayer(screen);
    ASSERT_NE(screen->playerHost(), nullptr);
    ASSERT_TRUE(playsPast(screen->playerHost(), 2s))
        << screen->playerHost()->controller().value().error.toStdString();
    EXPECT_EQ(screen->playerHost()->controller().value().height, 360);
    bool refererSent = false;
    for (const auto& request : server.requests())
        if (request.routePath() == media.stream.playlistPath)
            refererSent = refererSent || request.header("Referer") == server.baseUrl();
    EXPECT_TRUE(refererSent) << "the stream is asked for with the configured player referer";
    EXPECT_NE(screen->playerHost()->playerArea()->findChild<WatermarkBuilder*>(), nullptr);

    // Well into the lecture, so that a switch that started over could not pass for a resume.
    screen->playerHost()->controller().seekTo(16s);
    ASSERT_TRUE(playsPast(screen->playerHost(), 16s)) << "playback did not go on after the seek";
    ASSERT_NO_FATAL_FAILURE(pauseWithControlsUp(screen->playerHost()));
    EXPECT_TRUE(embedded_test::saveScreenshot(&nav, u"recorded_controls_watermark"_qs));
    const std::chrono::milliseconds before = screen->playerHost()->controller().value().position;
    QWidget* picture = embedded_test::videoPicture(screen->playerHost()->playerArea());
    ASSERT_NE(picture, nullptr);

    controlsButton(screen->playerHost(), "optionsButton")->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheetRow(u"Playback quality"_qs) != nullptr; }, 5s));
    sheetRow(u"Playback quality"_qs)->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheetRow(u"180p"_qs) != nullptr; }, 5s));
    testing_support::spin(400ms);  // the sheet slides in
    EXPECT_NE(sheetRow(u"360p"_qs)->findChild<QLabel*>(u"checkMark"_qs), nullptr);
    EXPECT_TRUE(embedded_test::saveScreenshot(&nav, u"recorded_quality_sheet"_qs));
    sheetRow(u"180p"_qs)->click();

    EXPECT_EQ(screen->selectedQuality(), low);
    VideoPlayerHost* host = screen->playerHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->controller().dataSource().url, low);
    // The switch resumes at the whole second it left, on the key frame at or before it (every 2 s
    // on these streams).
    const auto resumedFrom = std::chrono::duration_cast<std::chrono::seconds>(before) - 2s;
    ASSERT_TRUE(playsPast(host, resumedFrom)) << host->controller().value().error.toStdString();
    EXPECT_LT(host->controller().value().position, before + 6s) << "resumed, not started over and played on";
    EXPECT_EQ(host->controller().value().height, 180);
    EXPECT_TRUE(asked(media.lowPlaylistPath));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->findChildren<VideoPlayerHost*>().size(), 1u);
    EXPECT_EQ(screen->findChildren<QWidget*>(QLatin1String(tessel::ScreenVideoOutput::kViewName)),
              QList<QWidget*>{picture})
        << "one picture, kept";
    EXPECT_TRUE(embedded_test::saveScreenshot(&nav, u"recorded_after_quality_switch"_qs));

    // A painted picture leaves the window to the raster engine, after the video as before it; a GL
    // one turns the window to GL composition.
    const bool drawnWithGl = qobject_cast<QOpenGLWidget*>(picture) != nullptr;
    nav.pop();
    EXPECT_EQ(nav.window()->windowHandle()->surfaceType(),
              drawnWithGl ? QSurface::OpenGLSurface : QSurface::RasterSurface);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !requestsTo("post/update_video_views_watch_time").empty(); }, 10s));
    EXPECT_GE(LocalRepo::getVideoWatchTime("902").value_or(-1), resumedFrom.count());
}

}  // namespace
}  // namespace app::video_walk_test
