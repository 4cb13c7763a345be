// engine_decode [FILE] [benchmark flags]: decodes the first video stream of FILE (a 1080p H.264
// file made in a temporary folder when none is given) through the engine's demuxed stream,
// track buffer, decoder and conversion to the display format, and, in the same run,
// with `ffmpeg -threads auto -i FILE -f null -`; prints both rates and their ratio.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tessel;

namespace {

std::string g_file;
double g_engineFps = 0;
double g_ffmpegFps = 0;

std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Frames decoded by the engine; 0 when the file cannot be opened.
int64_t engineDecode(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(context, nullptr);
    std::shared_ptr<FFmpegAssetTrack> video;
    for (unsigned i = 0; i < context->nb_streams && !video; ++i) {
        auto track = FFmpegAssetTrack::make(context->streams[i]);
        if (track && track->mediaType() == MediaType::video)
            video = track;
        else
            context->streams[i]->discard = AVDISCARD_ALL;
    }
    int64_t frames = 0;
    if (video) {
        TSOptions options;
        options.hardwareDecode = false;
        SyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 16, &options);
        track.decode();
        auto drain = [&] {
            while (auto frame = track.getOutputRender()) {
                benchmark::DoNotOptimize(frame->corePixelBuffer.get());
                ++frames;
            }
        };
        while (true) {
            auto packet = std::make_shared<Packet>();
            if (av_read_frame(context, packet->corePacket()) < 0) break;
            if (packet->corePacket()->stream_index != video->trackID()) continue;
            packet->setAssetTrack(video, video->timebase());
            track.putPacket(packet);
            drain();
        }
        track.putEndOfFile();
        drain();
    }
    avformat_close_input(&context);
    return frames;
}

void BM_EngineDecode(benchmark::State& state) {
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames = engineDecode(g_file);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_engineFps = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = g_engineFps;
}

void BM_FFmpegDecode(benchmark::State& state) {
    const int64_t frames = [] {
        // The same file's frame count, for the anchor's rate.
        AVFormatContext* context = nullptr;
        if (avformat_open_input(&context, g_file.c_str(), nullptr, nullptr) < 0) return int64_t{0};
        avformat_find_stream_info(context, nullptr);
        int64_t count = 0;
        AVPacket* packet = av_packet_alloc();
        const int stream = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        while (av_read_frame(context, packet) >= 0) {
            if (packet->stream_index == stream) ++count;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avformat_close_input(&context);
        return count;
    }();
    double seconds = 0;
    const std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -threads auto -i " +
                                shellQuoted(g_file) + " -an -f null -";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_ffmpegFps = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["fps"] = g_ffmpegFps;
}

BENCHMARK(BM_EngineDecode)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FFmpegDecode)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A few seconds of 1080p H.264 in a temporary folder.
std::string makeSample() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_decode_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sample_1080p.mp4").string();
    if (std::filesystem::exists(path)) return path;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
        "testsrc2=size=1920x1080:rate=30:duration=4 -c:v libx264 -preset veryfast "
        "-pix_fmt yuv420p " +
        shellQuoted(path);
    return std::system(command.c_str()) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_file = argc > 1 ? argv[1] : makeSample();
    if (g_file.empty()) {
        std::fprintf(stderr, "engine_decode: no input file\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("file: %s\nengine: %.1f fps, ffmpeg: %.1f fps, ratio: %.2f\n", g_file.c_str(), g_engineFps,
                g_ffmpegFps, g_ffmpegFps > 0 ? g_engineFps / g_ffmpegFps : 0.0);
    return 0;
}
