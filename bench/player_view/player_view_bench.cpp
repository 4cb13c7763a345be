// player_view [--cadence[=FPS]] [FILE]: shows FILE (a 10-second 1080p H.264 and AAC file with a
// text subtitle, made in a temporary folder when none is given) in the bridge's platform view as
// the app's recorded player does (960 x 540 in a 1280 x 800 window), with the audio on SDL's disk
// driver and the picture drawn as the process draws video (painted where GL renders on the CPU,
// else with GL; VELMORA_VIDEO_OUTPUT forces either), and prints (with --cadence, only the third
// figure):
// - the time from the platform view's creation to its first drawn frame, beside the time plain
//   FFmpeg calls in this process take to open the same file and decode its first video frame (no
//   process start, which the view does not pay either), and their ratio;
// - the CPU seconds per second of playback and the frames dropped, once with the controls, the
//   buffering indicator, the watermark and the subtitles shown and once with them hidden, beside
//   the CPU seconds per second of media of `ffmpeg -threads auto -i FILE -f null -`;
// - for 30 and 60 fps content, how evenly new pictures reach the screen (the intervals between
//   their arrivals around the display refreshes they should take), the frames dropped and how long
//   the presentation of each picture took (the window's composition and swap, or the view's paint
//   and flush), as a share of a refresh;
// - what one new picture costs (drawn and presented, and presented again alone), paused and
//   measured alone, as a share of a refresh: the floor under any pacing;
// - the microseconds and heap allocations of one unchanged 0.1 s tick (the controller's time
//   report through the view, the tool bar and the subtitle lookup near the end of 20,000 cues).

#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/ui_activity_indicator_view.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"
#include "desktop/tessel/views/mac_video_player_view.h"
#include "desktop/tessel/views/player_view_options.h"
#include "desktop/tessel/views/subtitle_back_view.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_platform_view.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/encodable_value.h"
#include "tests/desktop/tessel/views/screen_output.h"
#include "bench/support/ffmpeg_open.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace tessel;

namespace {
// Allocations counted while a tick is measured (main thread only then).
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Waits in the event loop, as the app's main thread does, so that the CPU figures are the
// player's and not those of a spinning wait: `done` is asked every 2 ms.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    if (done()) return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs) loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}

void spinFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Ten seconds of 720p H.264 at `fps`, for the presentation cadence.
QString makeCadenceSample(int fps) {
    const QString out = workDir().filePath(QStringLiteral("cadence-%1.mp4").arg(fps));
    if (QFile::exists(out)) return out;
    const bool made =
        run(QStringLiteral("ffmpeg"), {"-v",
                                       "error",
                                       "-y",
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       QStringLiteral("testsrc2=size=1280x720:rate=%1:duration=10").arg(fps),
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "sine=frequency=440:sample_rate=48000:duration=10",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "veryfast",
                                       "-pix_fmt",
                                       "yuv420p",
                                       "-c:a",
                                       "aac",
                                       out});
    return made ? out : QString();
}

QString makeSample() {
    const QString srt = workDir().filePath(QStringLiteral("sample.srt"));
    QFile file(srt);
    if (!file.open(QIODevice::WriteOnly)) return {};
    for (int second = 0; second < 10; ++second)
        file.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,800\nLine %1 of the lesson\n\n")
                       .arg(second + 1)
                       .arg(second, 2, 10, QLatin1Char('0'))
                       .toUtf8());
    file.close();
    const QString out = workDir().filePath(QStringLiteral("sample-1080p.mkv"));
    const bool made = run(QStringLiteral("ffmpeg"), {"-v",
                                                     "error",
                                                     "-y",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "testsrc2=size=1920x1080:rate=30:duration=10",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "sine=frequency=440:sample_rate=48000:duration=10",
                                                     "-i",
                                                     srt,
                                                     "-c:v",
                                                     "libx264",
                                                     "-preset",
                                                     "veryfast",
                                                     "-pix_fmt",
                                                     "yuv420p",
                                                     "-c:a",
                                                     "aac",
                                                     "-c:s",
                                                     "srt",
                                                     out});
    return made ? out : QString();
}

platform::EncodableValue arguments(const QString& file) {
    platform::EncodableValue::Map map;
    map.emplace_back(platform::EncodableValue("videoUrl"), platform::EncodableValue(file));
    map.emplace_back(platform::EncodableValue("isDownloaded"), platform::EncodableValue("1"));
    map.emplace_back(platform::EncodableValue("title"), platform::EncodableValue("Benchmark lesson"));
    map.emplace_back(platform::EncodableValue("watermark"), platform::EncodableValue("student 98765"));
    map.emplace_back(platform::EncodableValue("delay"), platform::EncodableValue("2.5"));
    return platform::EncodableValue(std::move(map));
}

// The app's recorded player screen: the program's 1280 x 800 window, with the platform view
// where that screen puts its surface: a 16:9 picture, 960 x 540, in the middle of a box three
// quarters of the window's size.
struct Screen {
    platform::BinaryMessenger messenger;
    QWidget window;
    std::unique_ptr<tessel_bridge::TesselPlatformView> view;

    explicit Screen(const QString& file) {
        window.resize(1280, 800);
        window.show();
        view = std::make_unique<tessel_bridge::TesselPlatformView>(arguments(file), &messenger, &window);
        view->setGeometry(160, 30, 960, 540);
        view->show();
    }
    ScreenVideoOutput* picture() const { return views_testing::screenOutput(view->playerView()); }
    // The picture once the layer has buffered its start, the watermark hidden so that only the
    // video is drawn; null when it never got there.
    ScreenVideoOutput* buffered() const {
        TesselLayer* layer = view->playerLayer();
        if (!layer || !spinUntil([&] { return layer->state() == TesselState::bufferFinished; }))
            return nullptr;
        ScreenVideoOutput* shown = picture();
        if (shown) view->playerView()->watermarkLabel()->hide();
        return shown;
    }
};

double firstFrameMs(const QString& file) {
    QElapsedTimer clock;
    clock.start();
    Screen screen(file);
    if (!spinUntil([&] { return screen.picture() && screen.picture()->pixelBuffer(); })) return -1;
    return clock.nsecsElapsed() * 1e-6;
}

double ffmpegOpenMs(const QString& file) {
    QElapsedTimer clock;
    clock.start();
    if (!bench_support::ffmpegOpenToFirstFrame(file.toStdString())) return -1;
    return clock.nsecsElapsed() * 1e-6;
}

struct Playback {
    double cpuPerSecond = 0;
    uint32_t dropped = 0;
};

Playback playWith(const QString& file, bool overlays) {
    PlayerViewOptions::animateDelayTimeInterval = 1e6;
    Screen screen(file);
    TesselLayer* layer = screen.view->playerLayer();
    if (!layer || !spinUntil([&] { return layer->state() == TesselState::bufferFinished; })) return {};
    // Past the one-second step that brings the subtitle stream in.
    spinFor(1500);
    MacVideoPlayerView& player = *screen.view->playerView();
    if (overlays) {
        player.setIsMaskShow(true);
        player.loadingIndector()->show();
        player.loadingIndector()->startAnimating();
    } else {
        player.setIsMaskShow(false);
        player.loadingIndector()->hide();
        player.watermarkLabel()->hide();
        player.srtControl().setSelectedSubtitleInfo(nullptr);
        player.subtitleBackView()->hide();
    }
    layer->seek(0.5, true, {});
    spinFor(500);
    DynamicInfo* info = layer->player().dynamicInfo();
    const uint32_t droppedBefore = info ? info->droppedVideoFrameCount.load() : 0;
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer wall;
    wall.start();
    spinFor(6000);
    Playback result;
    result.cpuPerSecond = (cpuSeconds(RUSAGE_SELF) - cpuBefore) / (wall.elapsed() / 1000.0);
    result.dropped = info ? info->droppedVideoFrameCount.load() - droppedBefore : 0;
    return result;
}

// When new pictures reach the screen, over 5 s of playback: the spread of the intervals between
// them around a whole number of display refreshes (the one the frame rate asks for), and the
// frames dropped.
struct Cadence {
    double refreshHz = 0;
    double expectedMs = 0;
    double medianDeviationMs = 0;
    double p99DeviationMs = 0;
    double shareWithinTwoMs = 0;  // of the intervals, within 2 ms of the one wanted
    double largestDeviationMs = 0;
    size_t intervals = 0;
    uint32_t dropped = 0;
    // How long the presentation of those pictures took (the window's composition and buffer swap,
    // or the view's paint and flush): the stage the view's lead has to cover.
    double medianComposeMs = 0;
    double p99ComposeMs = 0;
};

// The refresh rate of the view's screen, 60 Hz where it tells none.
double refreshHzOf(const QScreen* display) {
    return display && display->refreshRate() > 0 ? display->refreshRate() : 60;
}

double percentileOf(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(static_cast<double>(values.size()) * share))];
}

Cadence cadence(const QString& file, int fps) {
    Cadence result;
    PlayerViewOptions::animateDelayTimeInterval = 1e6;
    Screen screen(file);
    ScreenVideoOutput* picture = screen.buffered();
    if (!picture) return result;
    TesselLayer* layer = screen.view->playerLayer();
    MacVideoPlayerView& player = *screen.view->playerView();
    result.refreshHz = refreshHzOf(picture->view()->screen());
    const double period = 1000.0 / result.refreshHz;
    const double steps = std::max(1.0, std::round(1000.0 / fps / period));
    result.expectedMs = steps * period;
    layer->seek(0.5, true, {});
    spinFor(1000);
    // Watched as a student watches: the controls faded out (the seek showed them).
    player.setIsMaskShow(false);
    spinFor(500);
    std::vector<double> swaps, compositions;
    picture->setShownListener([&](double began, double shownAt) {
        swaps.push_back(shownAt * 1000);
        compositions.push_back((shownAt - began) * 1000);
    });
    DynamicInfo* info = layer->player().dynamicInfo();
    const uint32_t droppedBefore = info ? info->droppedVideoFrameCount.load() : 0;
    spinFor(5000);
    picture->setShownListener({});
    result.medianComposeMs = percentileOf(compositions, 0.5);
    result.p99ComposeMs = percentileOf(compositions, 0.99);
    result.dropped = info ? info->droppedVideoFrameCount.load() - droppedBefore : 0;
    std::vector<double> deviations;
    for (size_t i = 1; i < swaps.size(); ++i)
        deviations.push_back(std::abs(swaps[i] - swaps[i - 1] - result.expectedMs));
    result.intervals = deviations.size();
    result.medianDeviationMs = percentileOf(deviations, 0.5);
    result.p99DeviationMs = percentileOf(deviations, 0.99);
    if (!deviations.empty())
        result.shareWithinTwoMs = static_cast<double>(std::count_if(deviations.begin(), deviations.end(),
                                                                    [](double ms) { return ms <= 2.0; })) /
                                  static_cast<double>(deviations.size());
    result.largestDeviationMs = percentileOf(deviations, 1);
    return result;
}

// What one picture costs, paused, each measured alone (the renderer idle before it): from the
// view's request to the end of the window's repaint that shows it (for GL, its composition and
// buffer swap), once with a new picture drawn into the view and once with the same picture
// presented again. Their sum per refresh is the floor under any pacing: where a new picture takes
// longer than a refresh, content at the refresh rate cannot show every frame, however the
// presentations are timed.
struct PictureCost {
    double refreshHz = 0;
    double drawnAndComposedMs = 0;
    double composedMs = 0;
    size_t drawn = 0;
    size_t composed = 0;
};

PictureCost pictureCost(const QString& file) {
    PictureCost result;
    PlayerViewOptions::animateDelayTimeInterval = 1e6;
    Screen screen(file);
    ScreenVideoOutput* picture = screen.buffered();
    if (!picture) return result;
    result.refreshHz = refreshHzOf(picture->view()->screen());
    screen.view->playerView()->setIsMaskShow(false);
    screen.view->playerLayer()->pause();
    spinFor(1000);
    QElapsedTimer clock;
    clock.start();
    // One request, timed to the end of the repaint that shows it (which composes and swaps a GL
    // window before it returns); the renderer is left idle between requests.
    auto timed = [&](const std::function<void()>& request) -> double {
        spinFor(30);
        const double asked = clock.nsecsElapsed() * 1e-6;
        request();
        picture->view()->repaint();
        return clock.nsecsElapsed() * 1e-6 - asked;
    };
    std::vector<double> drawn, composed;
    for (int i = 0; i < 15; ++i) {
        const PixelBufferProtocol* before = picture->pixelBuffer().get();
        const double ms = timed([&] { picture->readNextFrame(); });
        if (picture->pixelBuffer().get() != before) drawn.push_back(ms);
        composed.push_back(timed([] {}));
    }
    result.drawnAndComposedMs = percentileOf(drawn, 0.5);
    result.composedMs = percentileOf(composed, 0.5);
    result.drawn = drawn.size();
    result.composed = composed.size();
    return result;
}

double ffmpegCpuPerSecond(const QString& file) {
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    if (!run(QStringLiteral("ffmpeg"), {"-v", "error", "-threads", "auto", "-i", file, "-f", "null", "-"}))
        return -1;
    return (cpuSeconds(RUSAGE_CHILDREN) - before) / 10.0;
}

// One unchanged tick: the report a controller makes ten times a second while the time label and
// the subtitle stay as they are.
void unchangedTick(benchmark::State& state) {
    const QString srt = workDir().filePath(QStringLiteral("many.srt"));
    QFile file(srt);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no subtitle file");
        return;
    }
    auto stamp = [](int seconds) {
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };
    for (int cue = 0; cue < 20000; ++cue)
        file.write(QStringLiteral("%1\n%2,000 --> %2,900\nCue %1\n\n").arg(cue + 1).arg(stamp(cue)).toUtf8());
    file.close();

    MacVideoPlayerView player;
    player.resize(1280, 720);
    player.show();
    player.set(QUrl::fromLocalFile(workDir().filePath(QStringLiteral("sample-1080p.mkv"))),
               std::make_shared<TSOptions>());
    auto info = URLSubtitleInfo::make(QUrl::fromLocalFile(srt));
    player.srtControl().setSelectedSubtitleInfo(info);
    const double time = 19990.5;
    if (!spinUntil([&] { return !info->search(time).empty(); })) {
        state.SkipWithError("the subtitles did not load");
        return;
    }
    TesselLayer& layer = *player.playerLayer();
    // The first report shows the cue; the measured ones change nothing.
    player.player(layer, time, 20000.0);
    uint64_t allocations = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_counting = true;
        player.player(layer, time, 20000.0);
        g_counting = false;
        allocations += g_allocations.load();
    }
    state.counters["allocations_per_tick"] = benchmark::Counter(
        double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

BENCHMARK(unchangedTick)->Unit(benchmark::kMicrosecond);

// The open and CPU figures of `file`.
void openAndPlayback(const QString& file) {
    std::vector<double> opens, anchors;
    for (int i = 0; i < 5; ++i) {
        opens.push_back(firstFrameMs(file));
        anchors.push_back(ffmpegOpenMs(file));
    }
    std::sort(opens.begin(), opens.end());
    std::sort(anchors.begin(), anchors.end());
    const double open = opens[opens.size() / 2], anchor = anchors[anchors.size() / 2];
    std::printf(
        "view creation to first drawn frame: median %.1f ms; FFmpeg in-process open to first frame %.1f ms; "
        "ratio %.2f\n",
        open, anchor, anchor > 0 ? open / anchor : 0.0);

    const Playback shown = playWith(file, true);
    const Playback hidden = playWith(file, false);
    const double ffmpeg = ffmpegCpuPerSecond(file);
    std::printf(
        "CPU per second of 1080p playback: overlays shown %.3f s (%u frames dropped), hidden %.3f s (%u "
        "dropped); "
        "ffmpeg decode %.3f s per second of media; ratios %.2f and %.2f\n",
        shown.cpuPerSecond, shown.dropped, hidden.cpuPerSecond, hidden.dropped, ffmpeg,
        ffmpeg > 0 ? shown.cpuPerSecond / ffmpeg : 0.0, ffmpeg > 0 ? hidden.cpuPerSecond / ffmpeg : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // GL needs the X display; the offscreen platform has none.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("SDL_AUDIODRIVER", "disk");
    QApplication app(argc, argv);
    qputenv("SDL_DISKAUDIOFILE", workDir().filePath(QStringLiteral("disk.raw")).toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    // --cadence[=FPS]: only the presentation figures (of that frame rate).
    std::vector<int> rates = {30, 60};
    bool cadenceOnly = false;
    if (argc > 1 && QString::fromLocal8Bit(argv[1]).startsWith(QStringLiteral("--cadence"))) {
        cadenceOnly = true;
        const QString only = QString::fromLocal8Bit(argv[1]).section(QLatin1Char('='), 1);
        if (!only.isEmpty()) rates = {only.toInt()};
        --argc;
        ++argv;
    }
    tessel_bridge::TesselBridgePlugin::registerEngineTypes();
    if (!cadenceOnly) {
        const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : makeSample();
        if (file.isEmpty() || !QFile::exists(file)) {
            std::fprintf(stderr, "player_view: no input file\n");
            return 1;
        }
        openAndPlayback(file);
    }

    for (const int fps : rates) {
        const QString sample = makeCadenceSample(fps);
        if (sample.isEmpty()) continue;
        const Cadence shownAt = cadence(sample, fps);
        std::printf(
            "presentation of %d fps on a %.1f Hz display: intervals of %.2f ms wanted, deviation median %.2f "
            "ms, 99th percentile %.2f ms, largest %.2f ms over %zu intervals, %.1f %% within 2 ms; %u frames "
            "dropped; presentation median %.2f ms, 99th percentile %.2f ms (%.2f and %.2f of a refresh)\n",
            fps, shownAt.refreshHz, shownAt.expectedMs, shownAt.medianDeviationMs, shownAt.p99DeviationMs,
            shownAt.largestDeviationMs, shownAt.intervals, shownAt.shareWithinTwoMs * 100, shownAt.dropped,
            shownAt.medianComposeMs, shownAt.p99ComposeMs, shownAt.medianComposeMs * shownAt.refreshHz / 1000,
            shownAt.p99ComposeMs * shownAt.refreshHz / 1000);
    }

    if (const QString sample = makeCadenceSample(rates.back()); !sample.isEmpty()) {
        const PictureCost cost = pictureCost(sample);
        const double period = 1000.0 / std::max(cost.refreshHz, 1.0);
        std::printf(
            "one new picture of %d fps content, paused: drawn and presented median %.2f ms (%zu pictures), "
            "the same picture presented again %.2f ms (%zu); against a refresh of %.2f ms, ratios %.2f "
            "and %.2f (above 1, no pacing shows every frame at the refresh rate)\n",
            rates.back(), cost.drawnAndComposedMs, cost.drawn, cost.composedMs, cost.composed, period,
            cost.drawnAndComposedMs / period, cost.composedMs / period);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
