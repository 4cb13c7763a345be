#pragma once

#include "desktop/tessel/engine/decode/frame_change.h"

#include <memory>
#include <optional>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVBufferPool;
struct AVFrame;
struct SwsContext;

namespace tessel {

class PixelBufferProtocol;

// Turns decoded pictures into pictures in a display format: the planar 10-bit YUV formats are
// copied into a `PixelBuffer`; formats the display takes as they are keep the decoder's frame by
// reference; the rest are copied or converted with libswscale into buffers of a pool. Pool and
// scaling context are rebuilt only when the format or size changes.
class VideoSwresample final : public FrameChange {
public:
    explicit VideoSwresample(std::optional<AVPixelFormat> dstFormat = std::nullopt,
                             std::optional<int> dstWidth = std::nullopt,
                             std::optional<int> dstHeight = std::nullopt, float fps = 60,
                             bool isDovi = false);
    ~VideoSwresample() override;
    VideoSwresample(const VideoSwresample&) = delete;
    VideoSwresample& operator=(const VideoSwresample&) = delete;

    // A `VideoVTBFrame` carrying the picture.
    std::shared_ptr<MEFrame> change(const AVFrame& avframe) override;
    void shutdown() override;

    // The picture of a decoded frame with its colour properties, none when no buffer could be had.
    std::shared_ptr<PixelBufferProtocol> transfer(const AVFrame& frame);
    // A copy or conversion of the planes, none when no buffer could be had. Rows are copied
    // within both the source line and the destination row.
    std::shared_ptr<PixelBufferProtocol> transfer(AVPixelFormat format, int width, int height,
                                                  const uint8_t* const data[8], const int linesize[8]);

    // What the converter is set up for, and how often its pool was made (for the reuse rule).
    AVPixelFormat targetFormat() const { return m_targetFormat; }
    bool isScaling() const { return m_context != nullptr; }
    int poolBuilds() const { return m_poolBuilds; }

    // The display format a source format is shown in without conversion, none when it needs one.
    static std::optional<AVPixelFormat> displayFormat(AVPixelFormat format);

private:
    void setup(AVPixelFormat format, int width, int height);
    AVFrame* takeImage();

    const std::optional<AVPixelFormat> m_dstFormat;
    const std::optional<int> m_dstWidth;
    const std::optional<int> m_dstHeight;
    const float m_fps;
    const bool m_isDovi;

    AVPixelFormat m_format = AV_PIX_FMT_NONE;
    int m_width = 0;
    int m_height = 0;
    AVPixelFormat m_targetFormat = AV_PIX_FMT_NONE;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    int m_targetLineSize[4] = {};
    int m_imageSize = 0;
    SwsContext* m_context = nullptr;
    AVBufferPool* m_pool = nullptr;
    int m_poolBuilds = 0;
};

}  // namespace tessel
