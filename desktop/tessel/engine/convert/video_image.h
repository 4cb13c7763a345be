#pragma once

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"

struct AVFrame;

namespace tessel {

// A picture in a display format held in FFmpeg's reference-counted frame memory: a buffer taken
// from the converter's pool, or a reference to the decoder's own frame when its format can be
// shown as it is (no copy then). The planes stay valid for the image's lifetime.
class VideoImage final : public PixelBufferProtocol {
public:
    // Takes over `frame` (which must hold its planes by reference).
    explicit VideoImage(AVFrame* frame);
    ~VideoImage() override;
    VideoImage(const VideoImage&) = delete;
    VideoImage& operator=(const VideoImage&) = delete;

    int width() const override;
    int height() const override;
    int32_t bitDepth() const override;
    uint8_t leftShift() const override { return 0; }
    int planeCount() const override { return m_planeCount; }
    int widthOfPlane(int plane) const override;
    int heightOfPlane(int plane) const override;
    const uint8_t* data(int plane) const override;
    int lineSize(int plane) const override;
    int format() const override;

    const AVFrame* frame() const { return m_frame; }

private:
    AVFrame* m_frame;
    int m_planeCount;
};

}  // namespace tessel
