// native_player [--opens=N] [benchmark flags]: serves a generated HLS stream (30 s of 640x360
// H.264 and AAC in 2-second segments) from the loopback sandbox and prints:
// - the native player screen's open to its first drawn frame (the screen made in a window, the
//   picture's middle no longer black, timed at the paint that drew it), beside the engine's own
//   media item opening the same link to its first decoded frame with the bridge's input options,
//   the two in turns first, and the ratio of their medians; both after a first open of the screen
//   in the process (which loads the bridge
//   module through the program's lazy view factory and reads the GL renderer once), which is
//   printed apart;
// - over N opens (20 unless given) of the same stream slowed down (the playlist answers after
//   1.2 s, each segment after 0.3 s) with a saved position of 20 s: how often the screen's own
//   resume (the seek once the player plays, a refused one tried again) reaches it, beside a
//   single seek 1.5 s after opening, and their ratio.
// Audio goes to SDL's disk driver in a temporary folder; needs an X display with OpenGL.

#include "app/screens/embedded_player/ts_player.h"
#include "app/screens/embedded_player/ts_player_controls.h"
#include "app/storage/local_repo.h"
#include "bench/support/paint_watch.h"
#include "bench/support/paired_runs.h"
#include "bench/support/player_bench.h"
#include "bench/support/ratio_reporter.h"
#include "platform/bloc/fire_and_forget.h"
#include "tools/sandbox/sandbox_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace {

using app::TSPLayer;

constexpr std::int64_t kSavedSeconds = 20;
constexpr auto kResumeWindow = 8s;

bench_support::PlayerBenchWorld* benchWorld = nullptr;
QString streamLink;
QString slowLink;
int opens = 20;
double screenOpenMs = 0;
double engineOpenMs = 0;

// A window at a desktop size holding one native player screen.
std::unique_ptr<QWidget> openScreen(TSPLayer::Params params) {
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TSPLayer(std::move(params), window.get()));
    window->show();
    return window;
}

TSPLayer::Params linkOnly(const QString& link) {
    TSPLayer::Params params;
    params.videoModel = app::VideoPlayerModel{};
    params.videoModel->url = link.toStdString();
    return params;
}

// Closes the screen and waits until the bridge has let its view go.
void closeScreen(std::unique_ptr<QWidget> window) {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench_support::spinUntil([] { return !app::embedded_test::playerViewsKept(); }, 10s);
    // What the close left for the event loop runs before the next figure starts, not billed to it.
    bench_support::spinUntil([] { return false; }, 100ms);
}

// Opens the screen on the stream and waits until it shows a frame; the seconds from the open to
// the paint that drew it, none when it drew none. The picture is looked at (grabbed) only after a
// pass of the event loop in which it was painted, so that looking takes no time from the player;
// and the time is the paint's, not the look's, which waits for the rest of that pass.
std::optional<double> openToFirstFrame() {
    bench_support::PicturePaintWatch watch;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> window = openScreen(linkOnly(streamLink));
    std::optional<std::chrono::steady_clock::time_point> drawnAt;
    const auto drawn = [&] {
        if (!watch.takePainted()) return false;
        const auto paintedAt = watch.lastPaint();
        if (app::embedded_test::showsAFrame(window.get())) drawnAt = paintedAt;
        (void)watch.takePainted();  // the grab's own paint
        return drawnAt.has_value();
    };
    bench_support::spinUntil(drawn, 20s, 0ms);
    closeScreen(std::move(window));
    if (!drawnAt) return std::nullopt;
    return std::chrono::duration<double>(*drawnAt - start).count();
}

std::optional<double> position() {
    std::optional<double> answer;
    bool answered = false;
    const auto ask = [&]() -> QCoro::Task<> {
        answer = co_await app::TsPlayerControls::getCurrentPlaybackTime();
        answered = true;
    };
    platform::fireAndForget(ask(), u"position"_qs);
    bench_support::spinUntil([&] { return answered; }, 2s);
    return answer;
}

// The screen's open and the engine item's on the same link in pairs (bench_support::runInPairs).
// The iteration's time is the screen's.
void BM_ScreenOpenToFirstFrame(benchmark::State& state) {
    const std::optional<bench_support::PairedMedians> medians = bench_support::runInPairs(
        state, openToFirstFrame, [] { return bench_support::engineOpenOnce(streamLink, benchWorld->base); },
        "the screen drew no frame", "the engine's item did not open the stream");
    if (!medians) return;
    screenOpenMs = medians->subject * 1000;
    engineOpenMs = medians->anchor * 1000;
    state.counters["screen_median_ms"] = screenOpenMs;
    state.counters["engine_median_ms"] = engineOpenMs;
}

BENCHMARK(BM_ScreenOpenToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

app::CourseRecordData savedItem() {
    return app::CourseRecordData::fromJson({{"id", "901"},
                                            {"course_id", "31"},
                                            {"ytFlag", "0"},
                                            {"livestream_links", nlohmann::ordered_json::array()},
                                            {"download_links", nlohmann::ordered_json::array()},
                                            {"links", nlohmann::ordered_json::array()},
                                            {"low_latency_enabled", false}});
}

// The position reaches the saved second within the window, looked at every 0.1 s.
bool reachedSavedPoint() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < std::chrono::milliseconds(kResumeWindow).count()) {
        if (position().value_or(0) >= double(kSavedSeconds) - 0.1) return true;
        bench_support::spinUntil([] { return false; }, 100ms);
    }
    return false;
}

// Opens of the slowed stream that end at the saved second: with the screen's own resume, or with
// one seek 1.5 s after opening and no other (the screen then opens a bare link, which resumes
// nothing itself).
int resumeSuccesses(bool singleTry) {
    int successes = 0;
    for (int open = 0; open < opens; ++open) {
        app::LocalRepo::setVideoWatchTime("901", kSavedSeconds);
        TSPLayer::Params params = linkOnly(slowLink);
        if (!singleTry) params.content = savedItem();
        std::unique_ptr<QWidget> window = openScreen(std::move(params));
        if (singleTry)
            QTimer::singleShot(TSPLayer::kResumeDelay, [] {
                platform::fireAndForget(app::TsPlayerControls::seekToTimestamp(double(kSavedSeconds)),
                                        u"single resume try"_qs);
            });
        if (reachedSavedPoint()) ++successes;
        closeScreen(std::move(window));
    }
    return successes;
}

// The stream's files, each answered after a pause.
void serveSlowly(sandbox::SandboxServer& sandbox, const QString& files) {
    sandbox.addRoute("GET", "slow/hls/*", [files](const sandbox::RecordedRequest& request) {
        const QString name = QString::fromStdString(std::string(request.routePath())).section(u'/', 2);
        QFile file(files + u"/hls/"_qs + name);
        if (name.contains(u".."_qs) || !file.open(QIODevice::ReadOnly))
            return sandbox::SandboxResponse::text("missing", "text/plain", 404);
        sandbox::SandboxResponse response;
        response.body = file.readAll().toStdString();
        const bool playlist = name.endsWith(u".m3u8"_qs);
        response.contentType = playlist ? "application/vnd.apple.mpegurl" : "video/mp2t";
        response.delay = playlist ? 1200ms : 300ms;
        return response;
    });
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--opens=", 8) == 0) {
            opens = std::max(1, std::atoi(argv[i] + 8));
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            break;
        }
    QTemporaryDir home;
    bench_support::usePlayerBenchEnvironment(home);
    QApplication application(argc, argv);
    const app::embedded_test::WalkStream stream = app::embedded_test::WalkStream::make();
    if (stream.dataDir.isEmpty()) {
        std::fprintf(stderr, "native_player: ffmpeg made no stream\n");
        return 1;
    }
    bench_support::PlayerBenchWorld world(home, stream.dataDir);
    benchWorld = &world;
    serveSlowly(world.sandbox, stream.dataDir + u"/files"_qs);
    world.start();
    streamLink = world.link(stream.playlistPath);
    slowLink = world.link("slow/hls/index.m3u8");

    const std::optional<double> firstOpen = openToFirstFrame();
    if (!firstOpen) {
        std::fprintf(stderr, "native_player: the screen drew no frame\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "open to first frame (medians): screen %.1f ms, engine item %.1f ms, ratio screen/engine %.2f (the "
        "process's "
        "first open of the screen: %.1f ms)\n",
        screenOpenMs, engineOpenMs, engineOpenMs > 0 ? screenOpenMs / engineOpenMs : 0.0, *firstOpen * 1000);
    std::fflush(stdout);

    const int waiting = resumeSuccesses(false);
    const int single = resumeSuccesses(true);
    std::printf(
        "resumes at %llds over %d opens of the slowed stream: waiting for playback %d, single try at "
        "1.5 s %d, ratio %.2f\n",
        static_cast<long long>(kSavedSeconds), opens, waiting, single,
        single > 0 ? double(waiting) / single : double(waiting));
    std::fflush(stdout);

    return 0;
}
