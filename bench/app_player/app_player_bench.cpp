// app_player [benchmark flags]: serves a generated HLS stream in two qualities (30 s of 640x360
// H.264 and AAC in 2-second segments, and a 320x180 copy) from the loopback sandbox and prints:
// - the recorded player's open to its first drawn frame (the screen pushed on a navigator at a
//   desktop size, its video surface made by the program's lazy view factory, a frame of the
//   stream drawn: the picture's middle no longer black), beside the engine's own media item
//   opening the same link to its first decoded frame, and their ratio; the bridge module is
//   loaded by one open before the figures (that load is the program's, once);
// - the quality switch's gap: from picking the 180p quality while the 360p one plays past 4 s
//   to the surface drawing a 180p frame from within 2 s before the second it left (a picture
//   other than the 360p one it kept), beside the engine's own open of the 180p link (from its
//   start, and from the second the switch left, where the switch opens it) and the player's open,
//   with their ratios. The picture is looked at after each pass of the event loop in which it was
//   painted, as the engine's item is after each pass.
// - a "Watch" tap on a recorded item whose link is an MP4 file on the sandbox, through the video
//   router (details, watch attempt, view limit) to the player's first drawn frame, with the time of
//   each step; the verification page's wait is left out (it answers at once with no token).
// - the repaint of the page under the player (the whole window, till it is on the screen), before
//   any video and after one was shown and closed, and their ratio: a window once composed through
//   GL stays so, and every later repaint of any page pays the composition.
// Audio goes to SDL's disk driver in a temporary folder; needs an X display (with OpenGL, where
// the picture is drawn with GL).

#include <string>

#include "app/api/security.h"
#include "app/blocs/player/player_router_host.h"
#include "app/blocs/player/recorded_helper.h"
#include "app/screens/player/player_router_screen_host.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "bench/support/paint_watch.h"
#include "bench/support/player_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "tests/app/embedded_player/kept_player_views.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tests/app/video_player/walk/walk_media.h"
#include "tools/sandbox/field_cipher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

using app::RecordedVideoPlayer;
using app::VideoPlayerHost;

constexpr const char* kVideoId = "903";

bench_support::PlayerBenchWorld* benchWorld = nullptr;
platform::Navigator* navigator = nullptr;
QString highLink;
QString lowLink;
double playerOpenMs = 0;
double engineOpenMs = 0;
double engineLowOpenMs = 0;
double engineLowAtLeftMs = 0;
int switchLeftSeconds = 0;  // the second the last switch left
bench_support::PicturePaintWatch* pictureWatch = nullptr;
double switchGapMs = 0;
// The "Watch" tap's steps, from the tap, averaged: the router's loader closed (details and watch
// attempt done), the player pushed, its surface open, the first frame drawn.
double watchDetailsMs = 0;
double watchPushedMs = 0;
double watchOpenedMs = 0;
double watchFrameMs = 0;

// Pushes the recorded player on `link`, with both qualities in its options, from the start.
RecordedVideoPlayer* openPlayer(const QString& link) {
    app::LocalRepo::setVideoWatchTime(kVideoId, 0);
    RecordedVideoPlayer::Params params;
    params.videoModel.id = kVideoId;
    params.videoModel.courseId = "31";
    params.videoModel.ytFlag = "0";
    params.videoModel.title = "Vectors in motion";
    params.videoModel.url = link.toStdString();
    params.course = app::AllCourseData{};
    params.qualities = {{QStringLiteral("180p"), lowLink}, {QStringLiteral("360p"), highLink}};
    auto* screen = new RecordedVideoPlayer(std::move(params));
    screen->resize(navigator->size());
    (void)navigator->push(screen, QStringLiteral("playerPage"));
    return screen;
}

// Closes the player and waits until its surface is gone.
void closePlayer() {
    navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench_support::spinUntil([] { return !app::embedded_test::playerViewsKept(); }, 10s);
    // The page under it lays out and repaints before the next figure starts: left pending, that
    // work would be billed to the next open, ahead of its surface's first call.
    bench_support::spinUntil([] { return false; }, 100ms);
}

// The player's surface has opened a stream of `height` lines at `from` or later and drawn a
// frame of it, a picture other than `before` (the surface reports its position at most every
// 100 ms, so "playing past" would add up to that to every figure).
bool drawsFrom(RecordedVideoPlayer* screen, std::chrono::milliseconds from, int height,
               const QImage& before = {}) {
    VideoPlayerHost* host = screen->playerHost();
    if (!host) return false;
    const app::VideoPlayerValue& value = host->controller().value();
    if (!(value.initialized && value.position >= from && value.height == height)) return false;
    if (!pictureWatch->takePainted()) return false;
    const bool shows = app::embedded_test::showsAFrame(host->playerArea(), before);
    (void)pictureWatch->takePainted();  // the grab's own paint
    return shows;
}

// The player plays past `from`.
bool playsPast(RecordedVideoPlayer* screen, std::chrono::milliseconds from) {
    VideoPlayerHost* host = screen->playerHost();
    return host && host->controller().value().playing && host->controller().value().position > from;
}

void BM_RecordedPlayerOpenToFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        RecordedVideoPlayer* screen = openPlayer(highLink);
        if (!bench_support::spinUntil([&] { return drawsFrom(screen, 0ms, 360); }, 20s, 0ms)) {
            state.SkipWithError("the recorded player drew no frame");
            return;
        }
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        total += elapsed;
        state.SetIterationTime(elapsed);
        closePlayer();
    }
    playerOpenMs = total / static_cast<double>(state.iterations()) * 1000;
}

void BM_EngineOpenToFirstFrame(benchmark::State& state) {
    engineOpenMs = bench_support::engineOpenToFirstFrame(state, highLink, benchWorld->base);
}

void BM_EngineOpenLowToFirstFrame(benchmark::State& state) {
    engineLowOpenMs = bench_support::engineOpenToFirstFrame(state, lowLink, benchWorld->base);
}

void BM_EngineOpenLowAtSwitchSecond(benchmark::State& state) {
    engineLowAtLeftMs =
        bench_support::engineOpenToFirstFrame(state, lowLink, benchWorld->base, switchLeftSeconds);
}

// Each iteration opens the 360p stream, lets it play past 4 s, and times the switch to 180p
// until the new stream draws within 2 s before the second it left (a start position lands on the
// key frame at or before it: every 2 s on these streams).
void BM_QualitySwitchGap(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecordedVideoPlayer* screen = openPlayer(highLink);
        if (!bench_support::spinUntil([&] { return playsPast(screen, 4s); }, 20s)) {
            state.SkipWithError("the 360p stream did not play");
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
            screen->playerHost()->controller().value().position);
        switchLeftSeconds = static_cast<int>(left.count());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        screen->changeVideoQuality(lowLink);
        // The last picture of the 360p stream stays until the new quality's first frame replaces
        // it: the one it shows once the call has let the stream go (a frame drawn ahead is shown
        // as playback stops). Looking at it is no part of the gap.
        QElapsedTimer looking;
        looking.start();
        const QImage kept = app::embedded_test::drawnFrame(screen->playerHost()->playerArea());
        const qint64 lookingNs = looking.nsecsElapsed();
        if (!bench_support::spinUntil([&] { return drawsFrom(screen, left - 2s, 180, kept); }, 20s, 0ms)) {
            state.SkipWithError("the 180p stream did not resume");
            return;
        }
        const double elapsed = static_cast<double>(clock.nsecsElapsed() - lookingNs) * 1e-9;
        total += elapsed;
        state.SetIterationTime(elapsed);
        closePlayer();
    }
    switchGapMs = total / static_cast<double>(state.iterations()) * 1000;
}

// The screen's own host of the router, with the verification page answered at once, noting when
// each step of the tap is done.
class TimedRouterHost final : public app::PlayerRouterHost {
public:
    TimedRouterHost(QWidget* context, const QElapsedTimer& clock) : m_screen(context), m_clock(clock) {}
    app::NetworkHelper& network() override { return m_screen.network(); }
    void showLoader() override { m_screen.showLoader(); }
    void closeLoader() override {
        detailsMs = ms();
        m_screen.closeLoader();
    }
    QCoro::Task<bool> showVideoDisclaimer() override { return m_screen.showVideoDisclaimer(); }
    QCoro::Task<std::optional<bool>> askPlayInPortrait() override { return m_screen.askPlayInPortrait(); }
    QCoro::Task<std::optional<QString>> verificationToken() override { co_return std::nullopt; }
    void showMessage(const QString& text) override {
        shown = text;
        m_screen.showMessage(text);
    }
    void logFailure(const QString& line) override { m_screen.logFailure(line); }
    void open(const app::PlayerRoute& route) override {
        m_screen.open(route);
        pushedMs = ms();
    }

    double detailsMs = 0;
    double pushedMs = 0;
    QString shown;  // the last message the router showed the student

private:
    double ms() const { return static_cast<double>(m_clock.nsecsElapsed()) * 1e-6; }
    app::PlayerRouterScreenHost m_screen;
    const QElapsedTimer& m_clock;
};

app::CourseRecordData watchedItem() {
    app::CourseRecordData item;
    item.id = std::string("904");
    item.courseId = std::string("31");
    item.ytFlag = std::string("0");
    item.title = std::string("Vectors in motion");
    item.liveStatus = std::string("1");
    return item;
}

void BM_WatchTapToFirstFrame(benchmark::State& state) {
    double details = 0, pushed = 0, opened = 0, frame = 0;
    for (auto _ : state) {
        app::LocalRepo::setVideoWatchTime("904", 0);
        QElapsedTimer clock;
        clock.start();
        auto host = std::make_shared<TimedRouterHost>(navigator->topRoute(), clock);
        platform::fireAndForget(
            app::RecordedHelper::onVideoClick(host, watchedItem(), app::AllCourseData{}, false),
            QStringLiteral("bench.watch"));
        RecordedVideoPlayer* screen = nullptr;
        double openedAt = 0;
        const bool drawn = bench_support::spinUntil(
            [&] {
                if (!screen) screen = qobject_cast<RecordedVideoPlayer*>(navigator->topRoute());
                if (!screen || !screen->playerHost()) return false;
                if (openedAt == 0 && screen->playerHost()->controller().value().initialized)
                    openedAt = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
                return drawsFrom(screen, 0ms, 360);
            },
            20s, 0ms);
        if (!drawn) {
            QWidget* top = navigator->topRoute();
            const QString page = top ? QString::fromLatin1(top->metaObject()->className()) : u"none"_qs;
            static std::string message;
            message = ("the tapped video drew no frame (page on top: " + page + ", message: \"" +
                       host->shown + "\")")
                          .toStdString();
            state.SkipWithError(message.c_str());
            return;
        }
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        details += host->detailsMs;
        pushed += host->pushedMs;
        opened += openedAt;
        frame += elapsed * 1000;
        state.SetIterationTime(elapsed);
        closePlayer();
    }
    const double n = static_cast<double>(state.iterations());
    watchDetailsMs = details / n;
    watchPushedMs = pushed / n;
    watchOpenedMs = opened / n;
    watchFrameMs = frame / n;
}

BENCHMARK(BM_RecordedPlayerOpenToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineOpenToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_QualitySwitchGap)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineOpenLowToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineOpenLowAtSwitchSecond)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WatchTapToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

double ratio(double value, double anchor) { return anchor > 0 ? value / anchor : 0.0; }

// The median of 15 repaints of the whole of `window`, each painted and on its way to the screen
// (for a window composed through GL, composed and swapped) before `repaint` returns.
double windowRepaintMs(QWidget* window) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        bench_support::spinUntil([] { return false; }, 20ms);
        QElapsedTimer clock;
        clock.start();
        window->repaint();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) * 1e-6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A page a student leaves for a lecture: a list of the course's lectures.
QWidget* lecturesPage() {
    auto* page = new QListWidget;
    for (int lecture = 1; lecture <= 40; ++lecture)
        page->addItem(QStringLiteral("Lecture %1: vectors in motion, part %1").arg(lecture));
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    bench_support::usePlayerBenchEnvironment(home);
    QApplication application(argc, argv);
    bench_support::PicturePaintWatch watch;
    pictureWatch = &watch;
    const app::embedded_test::WalkMedia media = app::embedded_test::WalkMedia::make();
    if (media.downloadFile.isEmpty()) {
        std::fprintf(stderr, "app_player: ffmpeg made no stream\n");
        return 1;
    }
    // The tapped item's clip: the stream as one MP4 file among the sandbox's files.
    const QString clip = QDir(media.stream.dataDir).filePath(QStringLiteral("files/lecture.mp4"));
    if (!QFile::exists(clip) && !QFile::copy(media.downloadFile, clip)) {
        std::fprintf(stderr, "app_player: the clip could not be placed\n");
        return 1;
    }
    bench_support::PlayerBenchWorld world(home, media.stream.dataDir);
    benchWorld = &world;
    world.sandbox.addRoute("POST", "post/watch_videov2",
                           sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}}));
    world.start();
    highLink = world.link(media.stream.playlistPath);
    lowLink = world.link(media.lowPlaylistPath);
    // The link enciphered as the institute's server sends it ("<cipher text>:<IV>"), by the
    // sandbox's own cipher under the app's keys, as its data set does.
    const app::Security::Keys& keys = app::Security::settingsKeys();
    world.sandbox.setFieldCipher(
        sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    nlohmann::ordered_json details = watchedItem().toJson();
    details["download_link"] = "{{cipher:{{base_url}}files/lecture.mp4}}";
    world.sandbox.addRoute(
        "GET", "get/fetchVideoDetailsById",
        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", details}}));

    platform::Navigator nav;
    navigator = &nav;
    nav.resize(1280, 800);
    nav.show();
    platform::Navigator::setGlobal(&nav);
    (void)nav.push(lecturesPage(), QStringLiteral("firstPage"));
    bench_support::spinUntil([] { return false; }, 200ms);
    const double pageBeforeMs = windowRepaintMs(&nav);
    RecordedVideoPlayer* first = openPlayer(highLink);
    if (!bench_support::spinUntil([&] { return drawsFrom(first, 0ms, 360); }, 30s)) {
        std::fprintf(stderr, "app_player: the recorded player drew no frame\n");
        return 1;
    }
    closePlayer();
    const double pageAfterMs = windowRepaintMs(&nav);

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "open to first frame: recorded player %.1f ms, engine item %.1f ms, ratio player/engine %.2f\n",
        playerOpenMs, engineOpenMs, ratio(playerOpenMs, engineOpenMs));
    std::printf(
        "quality switch gap: %.1f ms, engine item's open of the 180p link %.1f ms (ratio %.2f), of the same "
        "link from the second the switch left (%d s) %.1f ms (ratio %.2f), the player's own open %.1f ms "
        "(ratio %.2f)\n",
        switchGapMs, engineLowOpenMs, ratio(switchGapMs, engineLowOpenMs), switchLeftSeconds,
        engineLowAtLeftMs, ratio(switchGapMs, engineLowAtLeftMs), playerOpenMs,
        ratio(switchGapMs, playerOpenMs));
    std::printf(
        "\"Watch\" tap to first frame (no verification wait): %.1f ms; router's details and watch attempt "
        "%.1f ms, player pushed %.1f ms, surface open %.1f ms (all from the tap)\n",
        watchFrameMs, watchDetailsMs, watchPushedMs, watchOpenedMs);
    std::printf(
        "repaint of the page under the player: before any video %.2f ms, after a video was shown and "
        "closed %.2f ms, ratio after/before %.2f\n",
        pageBeforeMs, pageAfterMs, ratio(pageAfterMs, pageBeforeMs));
    std::fflush(stdout);
    platform::Navigator::setGlobal(nullptr);
    return 0;
}
