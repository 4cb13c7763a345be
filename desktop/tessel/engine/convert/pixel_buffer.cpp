/*
 * Copies the planes of a decoded frame into separately allocated buffers, so the picture no longer
 * depends on the frame's memory. The constructor does the work: it derives bit depth, plane count
 * and plane sizes from the pixel format, then checks, pads and copies plane by plane. m_buffers
 * and m_lineSize grow together, one entry per plane, and data() and lineSize() answer from them,
 * with null or 0 for an index outside.
 */
#include "desktop/tessel/engine/convert/pixel_buffer.h"

#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/core/ts_options.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstdlib>
#include <cstring>

namespace tessel {

namespace {

// These formats keep the ten bits at the low end of each 16-bit word, hence the shift of 6: 1023
// << 6 is 65472, near the top of the 16-bit range.
bool isWordTenBit(int format) {
    return format == AV_PIX_FMT_YUV420P10LE || format == AV_PIX_FMT_YUV422P10LE ||
           format == AV_PIX_FMT_YUV444P10LE;
}

}  // namespace

int PixelBuffer::alignedLineSize(int lineSize, int alignment) {
    // An alignment of 1 or less returns early, which also keeps zero out of the modulo. With 64,
    // 1920 stays and 1930 becomes (30 + 1) * 64 = 1984.
    if (alignment <= 1 || lineSize % alignment == 0) return lineSize;
    return (lineSize / alignment + 1) * alignment;
}

PixelBuffer::PixelBuffer(const AVFrame& frame, int rowAlignment)
    : m_width(frame.width), m_height(frame.height), m_format(frame.format) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    isFullRangeVideo = frame.color_range == AVCOL_RANGE_JPEG;
    if (frame.sample_aspect_ratio.num > 0 && frame.sample_aspect_ratio.den > 0)
        setAspectRatio(QSizeF(frame.sample_aspect_ratio.num, frame.sample_aspect_ratio.den));
    m_leftShift = isWordTenBit(frame.format) ? 6 : 0;
    m_bitDepth = descriptor ? descriptor->comp[0].depth : 8;
    m_planeCount = tessel::planeCount(format);
    // A 1920x1080 4:2:0 picture gets 960x540 chroma planes, a 4:2:2 one 960x1080.
    const int horizontal = descriptor && descriptor->log2_chroma_w == 1 ? 2 : 1;
    const int vertical = descriptor && descriptor->log2_chroma_h == 1 ? 2 : 1;
    if (m_planeCount == 2 || m_planeCount == 3) {
        m_widths = {m_width, m_width / horizontal};
        m_heights = {m_height, m_height / vertical};
        if (m_planeCount == 3) {
            m_widths.push_back(m_widths[1]);
            m_heights.push_back(m_heights[1]);
        }
    } else {
        m_planeCount = 1;
        m_widths = {m_width};
        m_heights = {m_height};
    }
    m_formats = TSOptions::pixelFormat(m_planeCount, m_bitDepth);
    const int bytesPerSample = m_bitDepth > 8 ? 2 : 1;
    const int componentsInFirstPlane = m_planeCount == 1 && descriptor ? descriptor->nb_components : 1;

    for (int plane = 0; plane < m_planeCount; ++plane) {
        const int lineSize = frame.linesize[plane];
        const uint8_t* source = frame.data[plane];
        const int rows = m_heights[static_cast<size_t>(plane)];
        // Missing planes have no place here; nor do lines too short for their samples, whose copy
        // would read past the picture. Bottom-up rows (a negative line size) are stored top-down.
        const int needed = m_widths[static_cast<size_t>(plane)] * bytesPerSample * componentsInFirstPlane;
        // For 10-bit 4:2:0 at width 1920, needed is 3840 bytes for luma and 1920 for each chroma
        // plane.
        const int lineBytes = std::abs(lineSize);
        if (!source || lineBytes < needed)
            throw TesselError(TesselErrorCode::codecVideoReceiveFrame,
                              {{"reason", "picture plane " + std::to_string(plane) + " cannot be copied"}});
        const int rowSize = alignedLineSize(lineBytes, rowAlignment);
        // make_unique zero-fills, so the padding after each copied line is defined.
        auto buffer = std::make_unique<uint8_t[]>(static_cast<size_t>(rowSize) * static_cast<size_t>(rows));
        // rowSize is not negative, so bottom-up rows never match here and take the row loop, where
        // the negative step walks up through the source.
        if (rowSize == lineSize) {
            std::memcpy(buffer.get(), source, static_cast<size_t>(rowSize) * static_cast<size_t>(rows));
        } else {
            for (int row = 0; row < rows; ++row)
                std::memcpy(buffer.get() + static_cast<size_t>(row) * rowSize,
                            source + static_cast<ptrdiff_t>(row) * lineSize, static_cast<size_t>(lineBytes));
        }
        m_lineSize.push_back(rowSize);
        m_buffers.push_back(std::move(buffer));
    }
}

const uint8_t* PixelBuffer::data(int plane) const {
    if (plane < 0 || static_cast<size_t>(plane) >= m_buffers.size()) return nullptr;
    return m_buffers[static_cast<size_t>(plane)].get();
}

int PixelBuffer::lineSize(int plane) const {
    if (plane < 0 || static_cast<size_t>(plane) >= m_lineSize.size()) return 0;
    return m_lineSize[static_cast<size_t>(plane)];
}

}  // namespace tessel
