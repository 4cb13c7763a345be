// app_player [benchmark flags]: serves a generated HLS stream in two qualities (30 s of 640x360
// H.264 and AAC in 2-second segments, and a 320x180 copy) from the loopback sandbox and prints:
// - the recorded player's open to its first drawn frame (the screen pushed on a navigator at a
//   desktop size, its video surface made by the program's lazy view factory, a frame of the
//   stream drawn: the picture's middle no longer black), beside the engine's own media item
//   opening the same link to its first decoded frame, and their ratio; the bridge module is
//   loaded by one open before the figures (that load is the program's, once);
// - the quality switch's gap: from picking the 180p quality while the 360p one plays past 4 s
//   to the new surface drawing a 180p frame from within 2 s before the second it left, beside
//   the engine's own open of the 180p link and the player's open, with both ratios.
// Audio goes to SDL's disk driver in a temporary folder; needs an X display with OpenGL.

#include "app/screens/video_player/recorded_video_player.h"
#include "app/storage/local_repo.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "bench/support/paint_watch.h"
#include "bench/support/player_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/ui/navigator.h"
#include "tests/app/embedded_player/kept_player_views.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tests/app/video_player/walk/walk_media.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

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
double switchGapMs = 0;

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
}

// The player's surface has opened a stream of `height` lines at `from` or later and drawn a
// frame of it (the surface reports its position at most every 100 ms, so "playing past" would
// add up to that to every figure).
bool drawsFrom(RecordedVideoPlayer* screen, std::chrono::milliseconds from, int height) {
    VideoPlayerHost* host = screen->playerHost();
    if (!host) return false;
    const app::VideoPlayerValue& value = host->controller().value();
    return value.initialized && value.position >= from && value.height == height &&
           app::embedded_test::showsAFrame(host->playerArea());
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
        if (!bench_support::spinUntil([&] { return drawsFrom(screen, 0ms, 360); }, 20s)) {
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
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        screen->changeVideoQuality(lowLink);
        if (!bench_support::spinUntil([&] { return drawsFrom(screen, left - 2s, 180); }, 20s)) {
            state.SkipWithError("the 180p stream did not resume");
            return;
        }
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        total += elapsed;
        state.SetIterationTime(elapsed);
        closePlayer();
    }
    switchGapMs = total / static_cast<double>(state.iterations()) * 1000;
}

BENCHMARK(BM_RecordedPlayerOpenToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineOpenToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_QualitySwitchGap)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineOpenLowToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

double ratio(double value, double anchor) { return anchor > 0 ? value / anchor : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    bench_support::usePlayerBenchEnvironment(home);
    QApplication application(argc, argv);
    const app::embedded_test::WalkMedia media = app::embedded_test::WalkMedia::make();
    if (media.downloadFile.isEmpty()) {
        std::fprintf(stderr, "app_player: ffmpeg made no stream\n");
        return 1;
    }
    bench_support::PlayerBenchWorld world(home, media.stream.dataDir);
    benchWorld = &world;
    world.start();
    highLink = world.link(media.stream.playlistPath);
    lowLink = world.link(media.lowPlaylistPath);

    platform::Navigator nav;
    navigator = &nav;
    nav.resize(1280, 800);
    nav.show();
    platform::Navigator::setGlobal(&nav);
    (void)nav.push(new QWidget, QStringLiteral("firstPage"));
    RecordedVideoPlayer* first = openPlayer(highLink);
    if (!bench_support::spinUntil([&] { return drawsFrom(first, 0ms, 360); }, 30s)) {
        std::fprintf(stderr, "app_player: the recorded player drew no frame\n");
        return 1;
    }
    closePlayer();

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "open to first frame: recorded player %.1f ms, engine item %.1f ms, ratio player/engine %.2f\n",
        playerOpenMs, engineOpenMs, ratio(playerOpenMs, engineOpenMs));
    std::printf(
        "quality switch gap: %.1f ms, engine item's open of the 180p link %.1f ms (ratio %.2f), the "
        "player's own open %.1f ms (ratio %.2f)\n",
        switchGapMs, engineLowOpenMs, ratio(switchGapMs, engineLowOpenMs), playerOpenMs,
        ratio(switchGapMs, playerOpenMs));
    std::fflush(stdout);
    platform::Navigator::setGlobal(nullptr);
    return 0;
}
