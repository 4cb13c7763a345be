/*
 * Presents an FFmpeg frame as a picture without copying: size, format and planes are read from the
 * owned AVFrame, and the destructor frees it, which drops its references to the plane buffers. The
 * plane count is worked out once at construction and bounds data() and lineSize(), which return
 * null and 0 outside it.
 */
#include "desktop/tessel/engine/convert/video_image.h"

#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace tessel {

VideoImage::VideoImage(AVFrame* frame)
    : m_frame(frame), m_planeCount(tessel::planeCount(static_cast<AVPixelFormat>(frame->format))) {}

VideoImage::~VideoImage() { av_frame_free(&m_frame); }

int VideoImage::width() const { return m_frame->width; }
int VideoImage::height() const { return m_frame->height; }

// Any depth above 8 is reported as 10, and an unknown format as 8.
int32_t VideoImage::bitDepth() const {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(m_frame->format));
    return descriptor && descriptor->comp[0].depth > 8 ? 10 : 8;
}

int VideoImage::widthOfPlane(int plane) const {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(m_frame->format));
    if (plane == 0 || !descriptor) return m_frame->width;
    // Rounds up, so an odd width keeps its last chroma column: 1921 at 4:2:0 gives 961.
    return AV_CEIL_RSHIFT(m_frame->width, descriptor->log2_chroma_w);
}

int VideoImage::heightOfPlane(int plane) const {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(m_frame->format));
    if (plane == 0 || !descriptor) return m_frame->height;
    return AV_CEIL_RSHIFT(m_frame->height, descriptor->log2_chroma_h);
}

const uint8_t* VideoImage::data(int plane) const {
    if (plane < 0 || plane >= m_planeCount) return nullptr;
    return m_frame->data[plane];
}

int VideoImage::lineSize(int plane) const {
    if (plane < 0 || plane >= m_planeCount) return 0;
    return m_frame->linesize[plane];
}

int VideoImage::format() const { return m_frame->format; }

}  // namespace tessel
