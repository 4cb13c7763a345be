// engine_open [FILE] [benchmark flags]: opens FILE (a 10-second 720p H.264 and AAC file made in a
// temporary folder when none is given) with the engine's media item until its first decoded frame,
// each time beside an open of the same file with plain FFmpeg calls in this process until its
// first decoded video frame, seeks it to frames across the file, and prints the median latencies,
// their ratio, and the CPU a paused player (item and null outputs) takes. Waiting runs the event
// loop, which sleeps between checks.

#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/output/null_audio_output.h"
#include "desktop/tessel/engine/output/null_video_output.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "bench/support/ffmpeg_open.h"
#include "bench/support/paired_runs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace tessel;

namespace {

std::string g_file;
double g_openMs = 0;
double g_seekMs = 0;
double g_ffmpegMs = 0;

std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

double now() { return currentMediaTime(); }

// Runs the event loop (timers, main-thread hops) until `done` or ten seconds, looking each time
// the loop wakes (the item's report of a queued frame wakes it) and at least every millisecond,
// sleeping in between: a spinning waiter would take a core from the engine.
bool spinUntil(const std::function<bool()>& done) {
    if (done()) return true;
    const double end = now() + 10;
    QEventLoop loop;
    const auto look = [&] {
        if (done() || now() > end) loop.quit();
    };
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loop, look);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &loop, look);
    tick.start();
    loop.exec();
    return done();
}

std::unique_ptr<MEPlayerItem> makeItem() {
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    return std::make_unique<MEPlayerItem>(QUrl::fromLocalFile(QString::fromStdString(g_file)), options);
}

// The first frame the item has decoded, video when it has a video track.
bool hasFrame(MEPlayerItem& item) {
    if (auto video = item.videoTrack()) return video->frameCount() > 0;
    if (auto audio = item.audioTrack()) return audio->frameCount() > 0;
    return false;
}

// The engine's item opening the file until its first decoded frame, in seconds; none when it did
// not open.
std::optional<double> engineOpenToFirstFrame() {
    auto item = makeItem();
    const double start = now();
    item->prepareToPlay();
    if (!spinUntil([&] { return hasFrame(*item) || item->state() == MESourceState::failed; }) ||
        item->state() == MESourceState::failed)
        return std::nullopt;
    return now() - start;
}

void BM_EngineSeekToFrame(benchmark::State& state) {
    auto item = makeItem();
    item->prepareToPlay();
    if (!spinUntil([&] { return hasFrame(*item); })) {
        state.SkipWithError("the item did not open");
        return;
    }
    const double duration = std::max(item->duration(), 1.0);
    double total = 0;
    int turn = 0;
    for (auto _ : state) {
        const double target = duration * (0.2 + 0.15 * (turn++ % 5));
        bool answered = false;
        const double start = now();
        item->seek(target, [&answered](bool) { answered = true; });
        // The frame at the new place: queues are flushed by the seek, so the first one is new.
        if (!spinUntil([&] { return answered && hasFrame(*item); })) {
            state.SkipWithError("the seek gave no frame");
            return;
        }
        const double elapsed = now() - start;
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    g_seekMs = total / static_cast<double>(state.iterations()) * 1000;
}

// The engine's open and plain FFmpeg's in pairs (bench_support::runInPairs). The iteration's time
// is the engine's.
void BM_EngineOpenToFirstFrame(benchmark::State& state) {
    const auto ffmpegOpen = []() -> std::optional<double> {
        const double start = now();
        if (!bench_support::ffmpegOpenToFirstFrame(g_file)) return std::nullopt;
        return now() - start;
    };
    const std::optional<bench_support::PairedMedians> medians = bench_support::runInPairs(
        state, engineOpenToFirstFrame, ffmpegOpen, "the item did not open", "FFmpeg decoded no frame");
    if (!medians) return;
    g_openMs = medians->subject * 1000;
    g_ffmpegMs = medians->anchor * 1000;
    state.counters["engine_median_ms"] = g_openMs;
    state.counters["ffmpeg_median_ms"] = g_ffmpegMs;
}

BENCHMARK(BM_EngineOpenToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EngineSeekToFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

double processCpuSeconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

// Per cent of one core the process uses over `ms` milliseconds, the event loop sleeping between
// events as an application's does.
double cpuPercentOver(int ms) {
    const double wallStart = now();
    const double cpuStart = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuSeconds() - cpuStart) / (now() - wallStart) * 100;
}

// Per cent of one core the process uses over two seconds of a paused player: the item with
// its null outputs, played for a moment and paused, once it has buffered all it wants.
double pausedCpuPercent() {
    auto item = makeItem();
    item->options()->maxBufferDuration = 2;
    item->prepareToPlay();
    if (!spinUntil([&] {
            return item->state() == MESourceState::reading || item->state() == MESourceState::failed;
        }) ||
        item->state() == MESourceState::failed)
        return -1;
    NullAudioOutput audio;
    NullVideoOutput video;
    audio.setRenderSource(&item->renderSource());
    video.setRenderSource(&item->renderSource());
    audio.play();
    video.play();
    const double played = now() + 0.5;
    spinUntil([&] { return now() > played; });
    audio.pause();
    video.pause();
    if (!spinUntil([&] {
            return item->state() == MESourceState::paused || item->state() == MESourceState::finished;
        }))
        return -1;
    // Reading has stopped; the decoders go on until their frame queues are full, then rest:
    // measured once a quarter of a second passes with under 5 % of a core used.
    for (int window = 0; window < 40; ++window)
        if (cpuPercentOver(250) < 5) break;
    return cpuPercentOver(2000);
}

// Ten seconds of 720p H.264 with AAC in a temporary folder.
std::string makeSample() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_open_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sample_720p.mp4").string();
    if (std::filesystem::exists(path)) return path;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
        "testsrc2=size=1280x720:rate=30:duration=10 -f lavfi -i "
        "sine=frequency=440:sample_rate=48000:duration=10 -c:v libx264 -preset veryfast "
        "-g 30 -pix_fmt yuv420p -c:a aac " +
        shellQuoted(path);
    return std::system(command.c_str()) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_file = argc > 1 ? argv[1] : makeSample();
    if (g_file.empty() || !std::filesystem::exists(g_file)) {
        std::fprintf(stderr, "engine_open: no input file\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double paused = pausedCpuPercent();
    std::printf(
        "file: %s\nopen to first frame (medians): engine %.1f ms, FFmpeg in-process %.1f ms, ratio "
        "engine/FFmpeg "
        "%.2f\n"
        "seek to frame: %.1f ms\nCPU while paused: %.2f %% of one core\n",
        g_file.c_str(), g_openMs, g_ffmpegMs, g_ffmpegMs > 0 ? g_openMs / g_ffmpegMs : 0.0, g_seekMs, paused);
    return 0;
}
