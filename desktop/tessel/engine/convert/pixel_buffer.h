#pragma once

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"

#include <memory>
#include <vector>

struct AVFrame;

namespace tessel {

// A picture whose planes are copied out of a decoded frame into buffers of its own, with rows
// padded to the texture upload alignment. Used for the planar 10-bit YUV formats; the decoder may
// reuse the frame at once.
class PixelBuffer final : public PixelBufferProtocol {
public:
    // Row alignment of the plane buffers, bytes.
    static constexpr int kRowAlignment = 64;

    // Copies the planes of `frame`. Throws a TesselError for a frame that cannot be copied (a
    // negative line size, a missing plane or a line shorter than the plane's samples).
    explicit PixelBuffer(const AVFrame& frame, int rowAlignment = kRowAlignment);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int32_t bitDepth() const override { return m_bitDepth; }
    uint8_t leftShift() const override { return m_leftShift; }
    int planeCount() const override { return m_planeCount; }
    int widthOfPlane(int plane) const override { return m_widths.at(static_cast<size_t>(plane)); }
    int heightOfPlane(int plane) const override { return m_heights.at(static_cast<size_t>(plane)); }
    const uint8_t* data(int plane) const override;
    int lineSize(int plane) const override;
    int format() const override { return m_format; }

    const std::vector<int>& widths() const { return m_widths; }
    const std::vector<int>& heights() const { return m_heights; }
    const std::vector<TexturePixelFormat>& formats() const { return m_formats; }

    // The row size of a plane: the line size, or the next multiple of the alignment above it.
    static int alignedLineSize(int lineSize, int alignment);

private:
    int32_t m_bitDepth = 8;
    int m_width = 0;
    int m_height = 0;
    int m_planeCount = 1;
    uint8_t m_leftShift = 0;
    int m_format = -1;
    std::vector<TexturePixelFormat> m_formats;
    std::vector<int> m_widths;
    std::vector<int> m_heights;
    std::vector<std::unique_ptr<uint8_t[]>> m_buffers;
    std::vector<int> m_lineSize;
};

}  // namespace tessel
