// video_output [benchmark flags]: uploads and draws one picture per iteration through the GL
// renderer into an offscreen framebuffer of the picture's size, for yuv420p, NV12 and 10-bit
// planar pictures at 1080p and 2160p, and prints the milliseconds per frame beside the 16.7 ms of
// a 60 Hz refresh (the ratio below 1 leaves room for the rest of the frame). Each iteration waits
// for the GPU, so that the time is the frame's whole cost, not only its submission.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/views/metal_render.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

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

}  // namespace

int main(int argc, char** argv) {
    // GL needs the X display; the offscreen platform has none.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
