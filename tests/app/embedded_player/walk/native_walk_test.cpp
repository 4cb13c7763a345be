#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "app/base/app_host.h"
#include "app/blocs/player/recorded_helper.h"
#include "app/screens/embedded_player/ts_player.h"
#include "app/screens/embedded_player/ts_player_controls.h"
#include "app/screens/player/player_router_screen_host.h"
#include "app/screens/player/quality_button.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/fire_and_forget.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tests/app/embedded_player/native_player_fixture.h"
#include "tests/app/player/player_screen_fixture.h"

using namespace std::chrono_literals;

namespace app::embedded_test {
namespace {

using player_test::Json;

// The screen's host, but for the verification page (a web page of its own, tested with it),
// which here answers at once.
class WalkHost final : public PlayerRouterHost {
public:
    explicit WalkHost(QWidget* context) : m_host(context) {}
    NetworkHelper& network() override { return m_host.network(); }
    void showLoader() override { m_host.showLoader(); }
    void closeLoader() override { m_host.closeLoader(); }
    QCoro::Task<bool> showVideoDisclaimer() override { return m_host.showVideoDisclaimer(); }
    QCoro::Task<std::optional<bool>> askPlayInPortrait() override { return m_host.askPlayInPortrait(); }
    QCoro::Task<std::optional<QString>> verificationToken() override { co_return u"walk-token"_qs; }
    void showMessage(const QString& text) override { m_host.showMessage(text); }
    void logFailure(const QString& line) override { m_host.logFailure(line); }
    void open(const PlayerRoute& route) override { m_host.open(route); }

private:
    PlayerRouterScreenHost m_host;
};

class NativeWalkTest : public player_test::PlayerScreenTest {
protected:
    static void SetUpTestSuite() {
        qputenv("SDL_DISKAUDIOFILE", WalkStream::scratchFile(u"walk-audio.raw"_qs).toLocal8Bit());
    }
    static void TearDownTestSuite() { keepGlDriverLoaded(); }

    void SetUp() override {
        PlayerScreenTest::SetUp();
        providePlayerBlocs(providers, network);
        AppHost::attach(&plugins.context);
        nav.resize(1280, 800);
        stream = WalkStream::make();
        ASSERT_FALSE(stream.dataDir.isEmpty()) << "ffmpeg made no stream";
        server.loadFixtures(stream.dataDir.toStdString());
        configure({}, {{"PLAYER_REFERAL_CODE", server.baseUrl()}});
        server.addRoute("POST", "post/update_video_views_watch_time",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
        const QString link = QString::fromStdString(server.baseUrl() + stream.playlistPath);
        answerDetails(
            {{"id", "901"},
             {"course_id", "31"},
             {"Title", "Vectors in motion"},
             {"ytFlag", "0"},
             {"live_status", "1"},
             {"vexel_version", "5"},
             {"livestream_links", Json::array()},
             {"download_links",
              Json::array({{{"bitrate", ""}, {"quality", "720p"}, {"path", player_test::enc(link)}}})},
             {"links", Json::array()},
             {"low_latency_enabled", false}});
    }
    void TearDown() override {
        while (nav.depth() > 1) nav.pop();
        waitForClosedViews();
        // The last report's answer arrives.
        testing_support::spin(500ms);
        AppHost::attach(nullptr);
        PlayerScreenTest::TearDown();
    }

    // A closed player keeps its view out of sight until the bridge answered with the position.
    static void waitForClosedViews() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing_support::waitUntil([] { return !playerViewsKept(); }, 10s);
    }

    // The student taps the item on the first page and picks "720p" in the quality sheet; the
    // native player screen that opens.
    TSPLayer* openFromTheCourse() {
        const CourseRecordData item = contentItem({{"id", "901"}});
        platform::fireAndForget(RecordedHelper::onVideoClick(std::make_shared<WalkHost>(nav.topRoute()), item,
                                                             std::nullopt, false),
                                u"walk"_qs);
        QualityButton* row = nullptr;
        testing_support::waitUntil(
            [&] {
                for (auto* button : nav.findChildren<QualityButton*>())
                    if (button->text().contains(u"720p"_qs) && button->isVisible()) row = button;
                return row != nullptr;
            },
            10s);
        if (!row) return nullptr;
        row->click();
        TSPLayer* screen = nullptr;
        testing_support::waitUntil(
            [&] {
                screen = nav.topRoute() ? nav.topRoute()->findChild<TSPLayer*>() : nullptr;
                if (!screen) screen = qobject_cast<TSPLayer*>(nav.topRoute());
                return screen && screen->tessel();
            },
            10s);
        return screen;
    }

    static std::optional<double> position() {
        return testing_support::await(TsPlayerControls::getCurrentPlaybackTime());
    }
    // The native view's own layers above its picture grab black, so its frame goes over them.
    void screenshot(const QString& name) { saveScreenshot(&nav, name, FramePlacement::OnTop); }

    ProgramPlugins plugins;
    WalkStream stream;
};

// From the course's item through the quality sheet to the native player playing the stream;
// closing it saves and reports where it stood, and opening it again resumes there.
TEST_F(NativeWalkTest, TheItemPlaysThroughTheChooserAndResumesWhereItWasClosed) {
    TSPLayer* screen = openFromTheCourse();
    ASSERT_NE(screen, nullptr) << nav.routeNames().join(u","_qs).toStdString();
    EXPECT_EQ(nav.topRouteName(), u"TSPLayer"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return showsAFrame(screen); }, 20s)) << "no frame drawn";
    ASSERT_TRUE(testing_support::waitUntil([] { return position().value_or(0) > 0.5; }, 20s))
        << "playback did not start";
    screenshot(u"native-player-first-open"_qs);
    // The student skips ahead, as a timestamp tap does, and watches on a little.
    ASSERT_TRUE(testing_support::await(TsPlayerControls::seekToTimestamp(16.0)));
    ASSERT_TRUE(testing_support::waitUntil([] { return position().value_or(0) >= 17.0; }, 20s))
        << "playback did not go on after the seek: " << position().value_or(-1);
    bool refererSent = false;
    for (const auto& request : server.requests())
        if (request.routePath() == stream.playlistPath)
            refererSent = refererSent || request.header("Referer") == server.baseUrl();
    EXPECT_TRUE(refererSent) << "the stream is asked for with the configured player referer";

    nav.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Until the bridge answers, the closed view waits hidden in the same window: a window of its
    // own would give the GL picture a new context just to drop it.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits("platform::PlatformView")) {
            EXPECT_EQ(widget->window(), &nav);
        }
    }
    waitForClosedViews();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !requestsTo("post/update_video_views_watch_time").empty(); }, 10s));
    const std::optional<std::int64_t> saved = LocalRepo::getVideoWatchTime("901");
    ASSERT_TRUE(saved.has_value());
    EXPECT_GE(*saved, 17);
    EXPECT_LT(*saved, 25);
    const auto reports = requestsTo("post/update_video_views_watch_time");
    ASSERT_EQ(reports.size(), 1u);
    const QString reported = QString::fromStdString(reports[0].param("current_position").value_or(""));
    bool isNumber = false;
    EXPECT_EQ(static_cast<std::int64_t>(reported.toDouble(&isNumber)), *saved) << reported.toStdString();
    EXPECT_TRUE(isNumber);

    // Opened again the same way, it goes back to the saved second long before plain playback
    // from the start could reach it.
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    screen = openFromTheCourse();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return position().value_or(0) >= double(*saved); }, 15s))
        << "did not resume: " << position().value_or(-1);
    EXPECT_LT(sinceOpen.elapsed(), (*saved - 2) * 1000) << "reached by resuming, not by playing on";
    // Once the seek has settled: on the saved second, though this stream's timestamps begin 1.4 s
    // late.
    testing_support::spin(1500ms);
    const double settled = position().value_or(-1);
    EXPECT_GE(settled, double(*saved));
    EXPECT_LT(settled, double(*saved) + 4.0);
    EXPECT_TRUE(testing_support::waitUntil([&] { return showsAFrame(screen); }, 10s));
    screenshot(u"native-player-resumed"_qs);

    nav.pop();
    waitForClosedViews();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return requestsTo("post/update_video_views_watch_time").size() == 2; }, 10s))
        << "the second closing reports too";
    EXPECT_GE(LocalRepo::getVideoWatchTime("901").value_or(0), *saved - 2);
}

}  // namespace
}  // namespace app::embedded_test
