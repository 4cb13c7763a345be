// engine_play [FILE]: plays FILE (a 10-second 1080p H.264 and AAC file with a flash and a click
// each second, made in a temporary folder when none is given) through the engine player, with the
// audio on SDL's disk driver and video on the null output, and prints: the CPU seconds the player
// uses per second of playback beside those `ffmpeg -threads auto -i FILE -f null -` uses per
// second of the same media, as a ratio; the audio callback's median and 99th-percentile time
// beside its period, and the allocations made on the audio thread; the underruns; how far the
// flashes are shown from the audio clock (median and 95th percentile) at normal and at double
// speed; and how far the first frame after each of 50 accurate seeks is from its target. The main
// thread waits in its event loop, as a player's does, so that the CPU figures are the engine's.

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/output/audio_engine_player.h"
#include "desktop/tessel/engine/output/null_video_output.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

using namespace tessel;

namespace {

// Allocations on SDL's audio thread, where the callback runs (it does nothing else there).
std::atomic<uint64_t> g_audioAllocations{0};

bool onAudioThread() {
    thread_local const bool audio = [] {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        return std::strncmp(name, "SDLAudio", 8) == 0;
    }();
    return audio;
}

}  // namespace

void* operator new(std::size_t size) {
    if (onAudioThread()) ++g_audioAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Ten seconds of 1080p H.264 with AAC: a white frame and a click at 0.48 s past each second.
std::string makeSample() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_play_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sample_1080p_flash.mp4").string();
    if (std::filesystem::exists(path)) return path;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
        "\"testsrc2=size=1920x1080:rate=30:duration=10,drawbox=w=1920:h=1080:color=white:t=fill:"
        "enable='between(mod(t,1),0.46,0.49)'\" -f lavfi -i "
        "\"aevalsrc='if(between(mod(t,1),0.48,0.483),0.9*sin(2*PI*3000*t),0.1*sin(2*PI*440*t))':s=48000:d="
        "10\" "
        "-ac 2 -c:v libx264 -preset veryfast -g 30 -pix_fmt yuv420p -c:a aac " +
        shellQuoted(path);
    return std::system(command.c_str()) == 0 ? path : std::string();
}

// Runs the event loop until `done` (asked every 10 ms) or `seconds` have passed; whether done.
bool waitFor(const std::function<bool()>& done, double seconds) {
    const double until = currentMediaTime() + seconds;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || currentMediaTime() > until) loop.quit();
    });
    poll.start();
    if (!done()) loop.exec();
    return done();
}

class Finish : public MediaPlayerDelegate {
public:
    void readyToPlay(MediaPlayerProtocol&) override {}
    void changeLoadState(MediaPlayerProtocol&) override {}
    void changeBuffering(MediaPlayerProtocol&, int) override {}
    void playBack(MediaPlayerProtocol&, int) override {}
    void finish(MediaPlayerProtocol&, const TesselError* error) override {
        finished = true;
        failed = error != nullptr;
    }
    bool finished = false;
    bool failed = false;
};

struct Playback {
    double cpuPerSecond = 0;
    double seconds = 0;
    AudioEnginePlayer::CycleStatistics cycles;
    double period = 0;
    uint64_t allocations = 0;
    std::vector<double> offsets;
    int framesShown = 0;
};

// The media time of a frame at its presentation, and whether its middle is white (a flash).
bool isFlash(const VideoVTBFrame& frame) {
    const std::shared_ptr<PixelBufferProtocol> picture = frame.corePixelBuffer;
    if (!picture || !picture->data(0)) return false;
    return picture->data(0)[picture->lineSize(0) * (picture->height() / 2) + picture->width() / 2] >= 200;
}

Playback play(const std::string& file, float rate) {
    Playback result;
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    auto finish = std::make_shared<Finish>();
    TSMEPlayer player(QUrl::fromLocalFile(QString::fromStdString(file)), options);
    player.setDelegate(finish);
    player.setPlaybackRate(rate);
    std::mutex mutex;
    if (auto* video = dynamic_cast<NullVideoOutput*>(player.videoOutput())) {
        video->setObserver([&](double, const std::shared_ptr<VideoVTBFrame>& frame) {
            {
                std::lock_guard lock(mutex);
                ++result.framesShown;
            }
            if (!isFlash(*frame)) return;
            const double shown = frame->timebase().mediaTime(frame->timestamp).seconds();
            const double clock = player.playerItem().renderSource().masterClock().getTime();
            std::lock_guard lock(mutex);
            result.offsets.push_back(clock - shown);
        });
    }
    g_audioAllocations = 0;
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    player.prepareToPlay();
    player.play();
    waitFor([&] { return finish->finished; }, 60);
    result.seconds = player.duration();
    result.cpuPerSecond = (cpuSeconds(RUSAGE_SELF) - cpuStart) / std::max(result.seconds / rate, 1.0);
    if (auto* audio = dynamic_cast<AudioEnginePlayer*>(&player.audioOutput())) {
        result.cycles = audio->cycleStatistics();
        result.period = audio->outputLatency();
    }
    result.allocations = g_audioAllocations.load();
    player.shutdown();
    return result;
}

// Seeks an accurately seeking player, paused, to 50 places and measures how far from each target
// the first frame shown afterwards is, in milliseconds; a seek that fails or shows nothing counts
// in `failed`.
struct Seeks {
    std::vector<double> errorsMs;
    int failed = 0;
};

Seeks seekAccuracy(const std::string& file) {
    Seeks result;
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    options->isAccurateSeek = true;
    TSMEPlayer player(QUrl::fromLocalFile(QString::fromStdString(file)), options);
    auto finish = std::make_shared<Finish>();
    player.setDelegate(finish);
    std::atomic<bool> armed{false};
    std::atomic<double> shown{-1};
    auto* video = dynamic_cast<NullVideoOutput*>(player.videoOutput());
    if (!video) return result;
    video->setObserver([&](double, const std::shared_ptr<VideoVTBFrame>& frame) {
        if (armed.exchange(false)) shown = frame->timebase().mediaTime(frame->timestamp).seconds();
    });
    player.prepareToPlay();
    player.play();
    if (!waitFor([&] { return player.currentPlaybackTime() > 0.3; }, 20)) return result;
    const double length = player.duration();
    uint32_t seed = 7;
    for (int i = 0; i < 50; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double target = 0.2 + (length - 1.0) * static_cast<double>(seed % 10000) / 10000.0;
        player.pause();
        // Shared: an answer that comes after the wait gave up must still have somewhere to go.
        auto answer = std::make_shared<std::optional<bool>>();
        player.seek(target, [answer](bool finished) { *answer = finished; });
        if (!waitFor([&] { return answer->has_value(); }, 10) || !**answer) {
            ++result.failed;
            continue;
        }
        shown = -1;
        armed = true;
        player.play();
        if (!waitFor([&] { return shown >= 0; }, 10)) {
            ++result.failed;
            continue;
        }
        const double start = player.playerItem().startTime().seconds();
        result.errorsMs.push_back(std::abs(shown - start - target) * 1000);
    }
    player.shutdown();
    return result;
}

double ffmpegCpuPerSecond(const std::string& file, double seconds) {
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    const std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -threads auto -i " +
                                shellQuoted(file) + " -f null - > /dev/null";
    if (std::system(command.c_str()) != 0) return -1;
    return (cpuSeconds(RUSAGE_CHILDREN) - before) / std::max(seconds, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", "disk");
    const std::string disk = (std::filesystem::temp_directory_path() / "engine_play_bench.raw").string();
    qputenv("SDL_DISKAUDIOFILE", disk.c_str());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string file = argc > 1 ? argv[1] : makeSample();
    if (file.empty() || !std::filesystem::exists(file)) {
        std::fprintf(stderr, "engine_play: no input file\n");
        return 1;
    }
    const Playback played = play(file, 1.0f);
    const Playback doubled = play(file, 2.0f);
    const Seeks seeks = seekAccuracy(file);
    const double ffmpeg = ffmpegCpuPerSecond(file, played.seconds);
    std::vector<double> cycleMs;
    for (uint32_t nanoseconds : played.cycles.durations) cycleMs.push_back(nanoseconds * 1e-6);
    auto offsetsMs = [](const Playback& playback) {
        std::vector<double> ms;
        for (double offset : playback.offsets) ms.push_back(std::abs(offset) * 1000);
        return ms;
    };
    const std::vector<double> normal = offsetsMs(played), fast = offsetsMs(doubled);
    std::printf(
        "file: %s (%.0f s)\n"
        "CPU per second of playback: engine player %.3f s, ffmpeg decode %.3f s, ratio %.2f\n"
        "audio callback: median %.3f ms, 99th percentile %.3f ms, period %.1f ms, %llu cycles, "
        "%llu allocations on the audio thread\n"
        "underruns: %llu\n"
        "A/V offset of the flashes at 1x: median %.1f ms, 95th percentile %.1f ms over %zu flashes (%d "
        "frames "
        "shown)\n"
        "A/V offset of the flashes at 2x: median %.1f ms, 95th percentile %.1f ms over %zu flashes (%d "
        "frames "
        "shown)\n"
        "seek landing error over %zu seeks: median %.1f ms, largest %.1f ms (%d failed)\n",
        file.c_str(), played.seconds, played.cpuPerSecond, ffmpeg,
        ffmpeg > 0 ? played.cpuPerSecond / ffmpeg : 0.0, percentile(cycleMs, 0.5), percentile(cycleMs, 0.99),
        played.period * 1000, static_cast<unsigned long long>(played.cycles.cycles),
        static_cast<unsigned long long>(played.allocations),
        static_cast<unsigned long long>(played.cycles.underruns), percentile(normal, 0.5),
        percentile(normal, 0.95), normal.size(), played.framesShown, percentile(fast, 0.5),
        percentile(fast, 0.95), fast.size(), doubled.framesShown, seeks.errorsMs.size(),
        percentile(seeks.errorsMs, 0.5), percentile(seeks.errorsMs, 1.0), seeks.failed);
    std::filesystem::remove(disk);
    benchmark::Shutdown();
    return 0;
}
