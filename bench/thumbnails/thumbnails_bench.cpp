// thumbnails [FILE] [benchmark flags]: thumbnails a second at 160 px of FILE (20 s of 1080p H.264
// made in a temporary folder when none is given) beside a plain FFmpeg loop doing the same work
// (seek to the key frame before each point, decode one frame, sws_scale it to 160 px RGB) in this
// process, and GIF pictures a second over 0-2 s every 0.25 s beside the ffmpeg program with
// palettegen/paletteuse (one palette a picture, as the export makes) on the same span, its
// start-up included. Medians of several runs and the ratios are printed.

#include "desktop/tessel/views/ff_thumbnail.h"
#include "desktop/tessel/views/generate_gif.h"
#include "desktop/tessel/views/thumbnail_controller.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QUrl>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Set in `main` before anything is timed, because the registered benchmark functions receive only
// their state.
std::string g_file;
constexpr int kRuns = 5;
constexpr int kThumbnails = 20;
constexpr int kThumbWidth = 160;
constexpr double kGifEnd = 2.0;
constexpr double kGifInterval = 0.25;

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string shellQuoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Creating a folder that exists does nothing, so each caller can ask for the path without checking
// first.
std::filesystem::path benchDir() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "thumbnails_bench";
    std::filesystem::create_directories(dir);
    return dir;
}

// The controller is built anew on each call, so its construction is part of the measured time.
int64_t projectThumbnails(const std::string& path) {
    tessel::ThumbnailController controller(kThumbnails);
    return static_cast<int64_t>(
        controller.getPeeks(QUrl::fromLocalFile(QString::fromStdString(path)), kThumbWidth).size());
}

// The same schedule done by hand: one seek, one decoded frame and one scale a point.
int64_t ffmpegThumbnails(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(context, nullptr);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    int64_t made = 0;
    // Stays null when there is no video stream; the block below is then skipped, and the free call
    // at the end accepts null.
    AVCodecContext* decoder = index >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    if (decoder && avcodec_parameters_to_context(decoder, context->streams[index]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        AVStream* stream = context->streams[index];
        // Keeps the picture's shape in whole pixels: 1920x1080 gives 1080 * 160 / 1920 = 90 rows.
        const int height = decoder->height * kThumbWidth / decoder->width;
        SwsContext* scale =
            sws_getContext(decoder->width, decoder->height, decoder->pix_fmt, kThumbWidth, height,
                           AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        // RGB32 takes four bytes a pixel, so a 160x90 picture needs 57600 bytes in rows of 640.
        // One buffer serves all the points.
        std::vector<uint8_t> rgb(static_cast<size_t>(kThumbWidth) * height * 4);
        uint8_t* planes[4] = {rgb.data()};
        const int lines[4] = {kThumbWidth * 4};
        // The container counts its duration in AV_TIME_BASE units, while the seek below wants the
        // stream's own. For 20 s and a time base of 1/15360 this gives 307200, so the 20 points
        // lie 15360 units, or one second, apart.
        const int64_t duration =
            av_rescale_q(context->duration, AVRational{1, AV_TIME_BASE}, stream->time_base);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        for (int i = 0; i < kThumbnails; ++i) {
            // The decoder still holds pictures and references from the previous point, which must
            // not leak into the next one.
            avcodec_flush_buffers(decoder);
            if (av_seek_frame(context, index, i * (duration / kThumbnails) + stream->start_time,
                              AVSEEK_FLAG_BACKWARD) < 0)
                break;
            bool decoded = false;
            while (!decoded && av_read_frame(context, packet) >= 0) {
                // One packet need not yield a picture, since the decoder may hold frames back to
                // reorder them; packets are fed until one comes out. Those of other streams are
                // only released.
                if (packet->stream_index == index && avcodec_send_packet(decoder, packet) >= 0)
                    decoded = avcodec_receive_frame(decoder, frame) == 0;
                av_packet_unref(packet);
            }
            // A point whose packets ran out before a picture came is not counted, so the rate
            // covers only thumbnails really made.
            if (!decoded) continue;
            sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, lines);
            benchmark::DoNotOptimize(rgb.data());
            av_frame_unref(frame);
            ++made;
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scale);
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&context);
    return made;
}

int64_t projectGif(const std::string& path) {
    const std::string out = (benchDir() / "project.gif").string();
    int64_t pictures = 0;
    // Each progress call is counted as one picture. The callback writes to a local by reference,
    // so the wait must come before the return.
    tessel::generateGIF(
        QUrl::fromLocalFile(QString::fromStdString(path)), 0, kGifEnd, kGifInterval,
        QUrl::fromLocalFile(QString::fromStdString(out)), [&](double) { ++pictures; },
        [](const std::optional<tessel::TesselError>& error) {
            if (error) std::fprintf(stderr, "gif: %s\n", error->localizedDescription().c_str());
        })
        .waitForFinished();
    return pictures;
}

std::string ffmpegGifCommand(const std::string& path) {
    const std::string out = (benchDir() / "ffmpeg.gif").string();
    // `-t` stands before `-i` and so limits what is read to the first 2 s. An interval of 0.25 s
    // becomes fps=4. The stream is split because palettegen uses up one copy while paletteuse
    // still needs the pictures, and the quotes keep the shell from reading the semicolons and
    // brackets.
    return "ffmpeg -hide_banner -loglevel error -nostdin -y -t " + std::to_string(kGifEnd) + " -i " +
           shellQuoted(path) + " -vf 'fps=" + std::to_string(1 / kGifInterval) +
           ",split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1' " + shellQuoted(out);
}

double secondsOf(const std::function<void()>& work) {
    // The steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of `kRuns` timings of `work`, after one run that warms the file cache.
double medianSeconds(const std::function<void()>& work) {
    work();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) times.push_back(secondsOf(work));
    std::sort(times.begin(), times.end());
    // With five runs this is index 2, the third fastest. An even `kRuns` would give the upper of
    // the two middle values.
    return times[times.size() / 2];
}

void BM_ProjectThumbnails(benchmark::State& state) {
    int64_t made = 0;
    for (auto _ : state) made = projectThumbnails(g_file);
    // The counter is divided by the run's elapsed time, but `made` holds only the last iteration's
    // count. This agrees because the benchmarks are registered with one iteration; with three, the
    // rate would come out at a third.
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}

void BM_FFmpegThumbnails(benchmark::State& state) {
    int64_t made = 0;
    for (auto _ : state) made = ffmpegThumbnails(g_file);
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}

void BM_ProjectGif(benchmark::State& state) {
    int64_t made = 0;
    for (auto _ : state) made = projectGif(g_file);
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}

// Wall time is used for the rates too, so work done on other threads or spent waiting counts in
// full, as it does in the medians.
BENCHMARK(BM_ProjectThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FFmpegThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectGif)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string makeSample(const std::string& name, int seconds) {
    const std::string path = (benchDir() / name).string();
    // An existing file is used whatever `seconds` says, so a change of length or encoding needs a
    // new name.
    if (std::filesystem::exists(path)) return path;
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "
        "testsrc2=size=1920x1080:rate=30:duration=" +
        std::to_string(seconds) + " -c:v libx264 -preset veryfast -g 60 -threads 3 -pix_fmt yuv420p " +
        shellQuoted(path);
    // An empty path tells `main` that the ffmpeg program failed.
    return std::system(command.c_str()) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the benchmark flags out of `argv`, so what is left at index 1 is the file. It has to
    // run before that argument is read.
    benchmark::Initialize(&argc, argv);
    g_file = argc > 1 ? argv[1] : makeSample("sample_1080p_20s.mp4", 20);
    if (g_file.empty()) {
        std::fprintf(stderr, "thumbnails: no input file\n");
        return 1;
    }
    int64_t projectMade = 0;
    int64_t ffmpegMade = 0;
    int64_t gifPictures = 0;
    // Each lambda stores its count outside, and the last run's count is paired with the median
    // time.
    const double project = medianSeconds([&] { projectMade = projectThumbnails(g_file); });
    const double plain = medianSeconds([&] { ffmpegMade = ffmpegThumbnails(g_file); });
    const double gif = medianSeconds([&] { gifPictures = projectGif(g_file); });
    // Built once here, so that putting the string together is not timed.
    const std::string command = ffmpegGifCommand(g_file);
    const double program = medianSeconds([&] { benchmark::DoNotOptimize(std::system(command.c_str())); });
    const double projectRate = project > 0 ? projectMade / project : 0;
    const double plainRate = plain > 0 ? ffmpegMade / plain : 0;
    const double gifRate = gif > 0 ? gifPictures / gif : 0;
    // The program's pictures are not counted; it is credited with the project's number, so the GIF
    // ratio is simply program time over project time. With 8 pictures in 0.5 s against 1 s, the
    // rates are 16 and 8 and the ratio is 2.
    const double programRate = program > 0 ? gifPictures / program : 0;
    std::printf("file: %s; medians of %d runs\n", g_file.c_str(), kRuns);
    std::printf("thumbnails at %d px: project %.1f/s (%lld), plain FFmpeg loop %.1f/s (%lld), ratio %.2f\n",
                kThumbWidth, projectRate, static_cast<long long>(projectMade), plainRate,
                static_cast<long long>(ffmpegMade), plainRate > 0 ? projectRate / plainRate : 0);
    std::printf("GIF pictures: project %.1f/s (%lld), ffmpeg palettegen/paletteuse %.1f/s, ratio %.2f\n",
                gifRate, static_cast<long long>(gifPictures), programRate,
                programRate > 0 ? gifRate / programRate : 0);
    // Runs the registered benchmarks after the medians, by when the file has already been read
    // several times.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
