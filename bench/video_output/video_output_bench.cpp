// video_output [benchmark flags]: uploads and draws one picture per iteration through the GL
// renderer into an offscreen framebuffer of the picture's size, for yuv420p, NV12 and 10-bit
// planar pictures at 1080p and 2160p, and prints the milliseconds per frame beside the 16.7 ms of
// a 60 Hz refresh (the ratio below 1 leaves room for the rest of the frame). Each iteration waits
// for the GPU, so that the time is the frame's whole cost, not only its submission.
//
// Then it plays a generated 10-second 60 fps 1080p clip through the engine player into the
// on-screen view and prints the frames shown and dropped beside the frames FFmpeg's own decode
// gives for the clip and the refresh ticks of that time. Where the machine has a VA-API device it
// plays the clip again with hardware decoding and prints the CPU per second of playback of both.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/decompression_session.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/views/metal_render.h"
#include "desktop/tessel/views/screen_video_output.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace tessel;

namespace {

constexpr double kRefreshMs = 1000.0 / 60;

std::shared_ptr<PixelBuffer> benchPicture(AVPixelFormat format, int width, int height) {
    AVFrame* frame = av_frame_alloc();
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame, 0) < 0) std::abort();
    for (int plane = 0; plane < 4 && frame->buf[plane]; ++plane)
        std::memset(frame->buf[plane]->data, 0x40 + plane * 0x20, frame->buf[plane]->size);
    auto picture = std::make_shared<PixelBuffer>(*frame);
    av_frame_free(&frame);
    return picture;
}

void uploadAndDraw(benchmark::State& state, AVPixelFormat format, int width, int height) {
    QSurfaceFormat surfaceFormat;
    surfaceFormat.setVersion(3, 3);
    surfaceFormat.setProfile(QSurfaceFormat::CoreProfile);
    QOffscreenSurface surface;
    surface.setFormat(surfaceFormat);
    surface.create();
    QOpenGLContext context;
    context.setFormat(surfaceFormat);
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL 3.3 core context");
        return;
    }
    {
        const std::shared_ptr<PixelBuffer> picture = benchPicture(format, width, height);
        const QSize size(width, height);
        QOpenGLFramebufferObject target(size);
        target.bind();
        MetalRender render;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            render.draw(*picture, DisplayEnum::plane, QRect(QPoint(), size), size, QSizeF(size));
            context.functions()->glFinish();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["ms_per_frame"] = ms;
        state.counters["of_60Hz_refresh"] = ms / kRefreshMs;
        target.release();
    }
    context.doneCurrent();
}

BENCHMARK_CAPTURE(uploadAndDraw, yuv420p_1080p, AV_PIX_FMT_YUV420P, 1920, 1080)->UseRealTime();
BENCHMARK_CAPTURE(uploadAndDraw, yuv420p_2160p, AV_PIX_FMT_YUV420P, 3840, 2160)->UseRealTime();
BENCHMARK_CAPTURE(uploadAndDraw, nv12_1080p, AV_PIX_FMT_NV12, 1920, 1080)->UseRealTime();
BENCHMARK_CAPTURE(uploadAndDraw, nv12_2160p, AV_PIX_FMT_NV12, 3840, 2160)->UseRealTime();
BENCHMARK_CAPTURE(uploadAndDraw, yuv420p10le_1080p, AV_PIX_FMT_YUV420P10LE, 1920, 1080)->UseRealTime();
BENCHMARK_CAPTURE(uploadAndDraw, yuv420p10le_2160p, AV_PIX_FMT_YUV420P10LE, 3840, 2160)->UseRealTime();

// --- playback ----------------------------------------------------------------------------------

constexpr double kClipSeconds = 10;
constexpr int kClipRate = 60;

// Ten seconds of 1080p60 H.264 with a tone, in `dir`; empty when the ffmpeg program failed.
QString makeClip(const QString& dir) {
    const QString path = dir + "/clip_1080p60.mp4";
    const int status = QProcess::execute(
        "ffmpeg", {"-hide_banner",
                   "-loglevel",
                   "error",
                   "-nostdin",
                   "-y",
                   "-f",
                   "lavfi",
                   "-i",
                   QString("testsrc2=size=1920x1080:rate=%1:duration=%2").arg(kClipRate).arg(kClipSeconds),
                   "-f",
                   "lavfi",
                   "-i",
                   QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(kClipSeconds),
                   "-ac",
                   "2",
                   "-c:v",
                   "libx264",
                   "-preset",
                   "veryfast",
                   "-g",
                   "60",
                   "-pix_fmt",
                   "yuv420p",
                   "-c:a",
                   "aac",
                   path});
    return status == 0 ? path : QString();
}

// The video frames FFmpeg's own decode of the file gives.
int ffmpegFrames(const QString& path) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", path});
    probe.waitForFinished(120000);
    return probe.readAllStandardOutput().trimmed().toInt();
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Passes the view's calls on to the media item, counting the refresh ticks and the frames shown.
class CountingSource final : public OutputRenderSourceDelegate {
public:
    explicit CountingSource(OutputRenderSourceDelegate* next) : m_next(next) {}
    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override {
        if (!force) ++ticks;
        return m_next->getVideoOutputRender(force);
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override { return m_next->getAudioOutputRender(); }
    void setAudio(MediaTime time, int64_t position) override { m_next->setAudio(time, position); }
    void setVideo(MediaTime time, int64_t position) override {
        ++shown;
        m_next->setVideo(time, position);
    }
    int ticks = 0;
    int shown = 0;

private:
    OutputRenderSourceDelegate* m_next;
};

class Finish final : public MediaPlayerDelegate {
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
    bool played = false;
    int shown = 0;
    uint32_t droppedFrames = 0;
    uint32_t droppedPackets = 0;
    int ticks = 0;
    double seconds = 0;
    double cpuPerSecond = 0;
};

Playback play(const QString& path, bool hardware) {
    Playback result;
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = hardware;
    options->asynchronousDecompression = hardware;
    auto finish = std::make_shared<Finish>();
    TSMEPlayer player(QUrl::fromLocalFile(path), options);
    player.setDelegate(finish);
    auto* view = dynamic_cast<ScreenVideoOutput*>(player.videoOutput());
    if (!view || !view->renderSource()) return result;
    view->view()->resize(1280, 720);
    view->view()->show();
    CountingSource counter(view->renderSource());
    view->setRenderSource(&counter);
    const double cpuStart = cpuSeconds();
    const double wallStart = currentMediaTime();
    player.prepareToPlay();
    player.play();
    while (!finish->finished && currentMediaTime() - wallStart < 6 * kClipSeconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    result.seconds = currentMediaTime() - wallStart;
    result.cpuPerSecond = (cpuSeconds() - cpuStart) / std::max(result.seconds, 1.0);
    view->pause();
    view->setRenderSource(nullptr);
    result.played = finish->finished && !finish->failed;
    result.shown = counter.shown;
    result.ticks = counter.ticks;
    if (DynamicInfo* info = player.dynamicInfo()) {
        result.droppedFrames = info->droppedVideoFrameCount.load();
        result.droppedPackets = info->droppedVideoPacketCount.load();
    }
    player.shutdown();
    return result;
}

void playback() {
    QTemporaryDir dir;
    const QString clip = dir.isValid() ? makeClip(dir.path()) : QString();
    if (clip.isEmpty()) {
        std::printf("playback: the clip could not be made\n");
        return;
    }
    ScreenVideoOutput::registerType();
    TSOptions::global().videoPlayerType.set("MetalPlayView");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", (dir.path() + "/audio.raw").toLocal8Bit());
    const int decoded = ffmpegFrames(clip);
    const Playback software = play(clip, false);
    // The view's frame timer runs at the screen's refresh, in whole milliseconds.
    const double rate =
        QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->refreshRate() > 0
            ? QGuiApplication::primaryScreen()->refreshRate()
            : 60;
    const double interval = static_cast<double>(std::lround(1000 / rate));
    std::printf(
        "playback of %.0f s at %d fps, 1080p (%s):\n"
        "  frames shown %d, dropped %u (and %u packets), of the %d frames FFmpeg's decode gives (%.3f)\n"
        "  refresh ticks %d in %.2f s (%.0f expected of a %.0f ms timer at %.0f Hz)\n",
        kClipSeconds, kClipRate, software.played ? "played to the end" : "did not finish", software.shown,
        software.droppedFrames, software.droppedPackets, decoded,
        decoded > 0 ? static_cast<double>(software.shown) / decoded : 0.0, software.ticks, software.seconds,
        software.seconds * 1000 / interval, interval, rate);
    if (DecompressionSession::renderNodes().empty()) {
        std::printf("  no VA-API render node: hardware decoding not measured; CPU per second %.3f s\n",
                    software.cpuPerSecond);
        return;
    }
    const Playback hardware = play(clip, true);
    std::printf(
        "  CPU per second of playback: VA-API %.3f s (%d shown, %u dropped), software %.3f s, ratio %.2f\n",
        hardware.cpuPerSecond, hardware.shown, hardware.droppedFrames, software.cpuPerSecond,
        software.cpuPerSecond > 0 ? hardware.cpuPerSecond / software.cpuPerSecond : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    // GL needs the X display; the offscreen platform has none.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    playback();
    return 0;
}
