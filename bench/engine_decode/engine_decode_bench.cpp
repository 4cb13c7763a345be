// engine_decode [FILE|URL] [benchmark flags]: decodes the first video stream of FILE or URL (30 s
// of 1080p H.264 made in a temporary folder when none is given) through the engine's input, track
// buffer, decoder and conversion to the display format, beside FFmpeg's own decode of the same
// packets in this process (the same libraries, threads "auto"). A source the engine refuses (an
// https peer it cannot verify, a protocol it does not allow) ends the program with its error. Each side runs
// several times; the medians and their ratio are printed, and a second line sets the engine against `ffmpeg
// -f null` run as a process, its start-up (a one-frame file of the same kind) measured and taken off.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/input_context.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tessel;

namespace {

std::string g_file;
QUrl g_url;
constexpr int kRuns = 5;

std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// The source as the player is handed it: a URL, or a path of this machine.
QUrl sourceUrl(const std::string& source) {
    return QUrl::fromUserInput(QString::fromStdString(source), QDir::currentPath(), QUrl::AssumeLocalFile);
}

// Frames decoded by the engine, its input opened and read as a media item's is; none with the
// error when the engine cannot open or read the source.
int64_t engineDecode(const QUrl& url, std::optional<TesselError>& error) {
    TSOptions options;
    options.hardwareDecode = false;
    InputContext input;
    if (input.open(url, options, AVIOInterruptCB{nullptr, nullptr}, error) != InputContext::Opened::yes) {
        if (!error) error = TesselError(TesselErrorCode::formatOpenInput);
        return 0;
    }
    std::shared_ptr<FFmpegAssetTrack> video;
    for (const auto& track : input.makeAssetTracks()) {
        if (!video && track->mediaType() == MediaType::video) {
            video = track;
            video->setIsEnabled(true);
            video->applyToStream();
        }
    }
    int64_t frames = 0;
    if (!video) return 0;
    SyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 16, &options);
    track.decode();
    auto drain = [&] {
        while (auto frame = track.getOutputRender()) {
            benchmark::DoNotOptimize(frame->corePixelBuffer.get());
            ++frames;
        }
    };
    int failures = 0;
    while (true) {
        auto packet = std::make_shared<Packet>();
        int code = 0;
        const InputContext::Read read = input.read(*packet, code);
        if (read == InputContext::Read::end) break;
        if (read != InputContext::Read::packet) {
            const auto pause = InputContext::retryPause(failures++);
            if (read == InputContext::Read::exit || !pause) {
                error = makeError(TesselErrorCode::readFrame, code);
                break;
            }
            std::this_thread::sleep_for(*pause);
            continue;
        }
        failures = 0;
        if (packet->corePacket()->stream_index != video->trackID()) continue;
        packet->setAssetTrack(video, video->timebase());
        track.putPacket(packet);
        drain();
    }
    track.putEndOfFile();
    drain();
    track.shutdown();
    track.releaseDecoders();
    return frames;
}

// Video frames FFmpeg decodes from the file in this process, threads as "-threads auto" sets them.
int64_t ffmpegDecode(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(context, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    int64_t frames = 0;
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    if (decoder && avcodec_parameters_to_context(decoder, context->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, &options) >= 0) {
        for (unsigned i = 0; i < context->nb_streams; ++i)
            if (static_cast<int>(i) != stream) context->streams[i]->discard = AVDISCARD_ALL;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        auto receive = [&] {
            while (avcodec_receive_frame(decoder, frame) >= 0) {
                benchmark::DoNotOptimize(frame->data[0]);
                ++frames;
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(context, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0) receive();
            av_packet_unref(packet);
        }
        avcodec_send_packet(decoder, nullptr);
        receive();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    av_dict_free(&options);
    avcodec_free_context(&decoder);
    avformat_close_input(&context);
    return frames;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median of `kRuns` timings of `work`, after one run that warms the file cache.
double medianSeconds(const std::function<void()>& work) {
    work();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) times.push_back(secondsOf(work));
    return median(times);
}

std::string ffmpegCommand(const std::string& path) {
    return "ffmpeg -hide_banner -loglevel error -nostdin -threads auto -i " + shellQuoted(path) +
           " -an -f null -";
}

void BM_EngineDecode(benchmark::State& state) {
    int64_t frames = 0;
    std::optional<TesselError> error;
    for (auto _ : state) frames = engineDecode(g_url, error);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_FFmpegDecode(benchmark::State& state) {
    int64_t frames = 0;
    for (auto _ : state) frames = ffmpegDecode(g_file);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EngineDecode)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FFmpegDecode)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1080p H.264 of `seconds` at 30 frames a second in a temporary folder, made once.
std::string makeSample(const std::string& name, int seconds) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_decode_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    if (std::filesystem::exists(path)) return path;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
        "testsrc2=size=1920x1080:rate=30:duration=" +
        std::to_string(seconds) + " -frames:v " + std::to_string(seconds * 30) +
        " -c:v libx264 -preset veryfast -threads 3 -pix_fmt yuv420p " + shellQuoted(path);
    return std::system(command.c_str()) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_file = argc > 1 ? argv[1] : makeSample("sample_1080p_30s.mp4", 30);
    g_url = sourceUrl(g_file);
    if (g_file.empty()) {
        std::fprintf(stderr, "engine_decode: no input file\n");
        return 1;
    }
    // Measured only where the product plays it: a source the engine refuses is not timed at all.
    std::optional<TesselError> refused;
    if (engineDecode(g_url, refused) == 0) {
        std::fprintf(stderr, "engine_decode: the engine decodes no frame of %s%s%s\n", g_file.c_str(),
                     refused ? ": " : "", refused ? refused->localizedDescription().c_str() : "");
        return 1;
    }
    // One frame of the same kind: what the ffmpeg process spends before and after the decoding.
    const std::string startUpFile = makeSample("sample_1080p_1frame.mp4", 1);
    if (startUpFile.empty()) {
        std::fprintf(stderr, "engine_decode: no start-up sample\n");
        return 1;
    }
    int64_t engineFrames = 0;
    int64_t ffmpegFrames = 0;
    std::optional<TesselError> error;
    const double engine = medianSeconds([&] { engineFrames = engineDecode(g_url, error); });
    const double inProcess = medianSeconds([&] { ffmpegFrames = ffmpegDecode(g_file); });
    const std::string full = ffmpegCommand(g_file);
    const std::string startUp = ffmpegCommand(startUpFile);
    const double process = medianSeconds([&] { benchmark::DoNotOptimize(std::system(full.c_str())); });
    const double processStart =
        medianSeconds([&] { benchmark::DoNotOptimize(std::system(startUp.c_str())); });
    const double engineFps = engine > 0 ? static_cast<double>(engineFrames) / engine : 0;
    const double inProcessFps = inProcess > 0 ? static_cast<double>(ffmpegFrames) / inProcess : 0;
    const double processFps =
        process > processStart ? static_cast<double>(ffmpegFrames) / (process - processStart) : 0;
    std::printf("file: %s, %lld frames (FFmpeg %lld); medians of %d runs\n", g_file.c_str(),
                static_cast<long long>(engineFrames), static_cast<long long>(ffmpegFrames), kRuns);
    std::printf("engine %.1f fps, FFmpeg in-process %.1f fps, ratio engine/FFmpeg %.2f\n", engineFps,
                inProcessFps, inProcessFps > 0 ? engineFps / inProcessFps : 0.0);
    std::printf("engine %.1f fps, ffmpeg -f null process %.1f fps (%.0f ms start-up taken off), ratio %.2f\n",
                engineFps, processFps, processStart * 1000, processFps > 0 ? engineFps / processFps : 0.0);
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
