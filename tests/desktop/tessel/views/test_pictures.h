#pragma once

// Pictures made with libswscale for the video output tests: colour bars and coloured quarters in
// any pixel format, and the software converter's RGB of them to compare a drawn picture against.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/color_keys.h"

#include <QImage>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace views_testing {

struct BarFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using BarFrame = std::unique_ptr<AVFrame, BarFrameFree>;

constexpr int kBars = 8;
constexpr uint8_t kBarColors[kBars][3] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                          {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   {16, 16, 16}};

inline BarFrame allocatedBarFrame(AVPixelFormat format, int width, int height) {
    BarFrame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    return frame;
}

// Converts between two frames of the same size with the given YUV standard and range.
inline void convertBars(const AVFrame& source, AVFrame& target, int standard, bool fullRange) {
    SwsContext* context =
        sws_getContext(source.width, source.height, AVPixelFormat(source.format), target.width, target.height,
                       AVPixelFormat(target.format), SWS_POINT, nullptr, nullptr, nullptr);
    ASSERT_TRUE(context);
    const int* table = sws_getCoefficients(standard);
    const bool sourceIsYuv =
        !(av_pix_fmt_desc_get(AVPixelFormat(source.format))->flags & AV_PIX_FMT_FLAG_RGB);
    sws_setColorspaceDetails(context, table, sourceIsYuv ? fullRange : 1, table, sourceIsYuv ? 1 : fullRange,
                             0, 1 << 16, 1 << 16);
    sws_scale(context, source.data, source.linesize, 0, source.height, target.data, target.linesize);
    sws_freeContext(context);
}

inline BarFrame colourBars(AVPixelFormat format, int width, int height, int standard, bool fullRange) {
    BarFrame rgb = allocatedBarFrame(AV_PIX_FMT_RGB24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(rgb->data[0] + y * rgb->linesize[0] + x * 3, kBarColors[x * kBars / width], 3);
    BarFrame picture = allocatedBarFrame(format, width, height);
    convertBars(*rgb, *picture, standard, fullRange);
    return picture;
}

// A picture of four coloured quarters (top left, top right, bottom left, bottom right).
inline BarFrame quarters(AVPixelFormat format, int width, int height, const uint8_t (&colors)[4][3]) {
    BarFrame rgb = allocatedBarFrame(AV_PIX_FMT_RGB24, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(rgb->data[0] + y * rgb->linesize[0] + x * 3,
                        colors[(y >= height / 2) * 2 + (x >= width / 2)], 3);
    BarFrame picture = allocatedBarFrame(format, width, height);
    convertBars(*rgb, *picture, SWS_CS_ITU601, false);
    return picture;
}

// The formats, colour standards and ranges a video output draws, each as colour bars.
struct BarCase {
    const char* name;
    AVPixelFormat format;
    int width;
    int standard;
    bool fullRange;
    std::optional<std::string_view> matrix;
};
inline constexpr BarCase kBarCases[] = {
    {"yuv420p_bt601_video", AV_PIX_FMT_YUV420P, 320, SWS_CS_ITU601, false, std::nullopt},
    {"yuv420p_bt709_video", AV_PIX_FMT_YUV420P, 320, SWS_CS_ITU709, false, tessel::YCbCrMatrix::ITU_R_709_2},
    {"yuv420p10le_bt2020_full", AV_PIX_FMT_YUV420P10LE, 320, SWS_CS_BT2020, true,
     tessel::YCbCrMatrix::ITU_R_2020},
    {"nv12_bt709_video", AV_PIX_FMT_NV12, 320, SWS_CS_ITU709, false, tessel::YCbCrMatrix::ITU_R_709_2},
    {"p010_bt709_video", AV_PIX_FMT_P010LE, 320, SWS_CS_ITU709, false, tessel::YCbCrMatrix::ITU_R_709_2},
    {"yuv420p_1281_wide", AV_PIX_FMT_YUV420P, 1281, SWS_CS_ITU601, false, std::nullopt},
    {"bgra", AV_PIX_FMT_BGRA, 320, SWS_CS_ITU601, true, std::nullopt},
};

// `bars` as the video output takes them, with the case's range and matrix.
inline tessel::PixelBuffer barPicture(const AVFrame& bars, const BarCase& c) {
    tessel::PixelBuffer picture(bars);
    picture.isFullRangeVideo = c.fullRange;
    if (c.matrix) picture.yCbCrMatrix = std::string(*c.matrix);
    return picture;
}

// `image` (drawn at the size of `bars`) shows each bar as the software converter's RGB of it.
inline void expectBarsOf(const AVFrame& bars, const BarCase& c, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(rgb.size(), QSize(bars.width, bars.height));
    BarFrame expected = allocatedBarFrame(AV_PIX_FMT_RGB24, bars.width, bars.height);
    convertBars(bars, *expected, c.standard, c.fullRange);
    for (int bar = 0; bar < kBars; ++bar) {
        const int x = (2 * bar + 1) * bars.width / (2 * kBars);
        const int y = bars.height / 2;
        const uint8_t* want = expected->data[0] + y * expected->linesize[0] + x * 3;
        const uint8_t* got = rgb.constScanLine(y) + x * 3;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(got[channel], want[channel], 4) << "bar " << bar << " channel " << channel;
    }
}

}  // namespace views_testing
