/*
 * Turns decoded video frames into pictures for the video output, avoiding copies and scaling where
 * it can. change() wraps the result of transfer(), which first brings a hardware frame into
 * memory, then copies planar 10-bit formats into a PixelBuffer, shares a frame that can be shown
 * as it stands, or fills a pooled image by swscale or plane copies. setup() caches the source
 * format and size, target layout, scaling context and buffer pool, and must run before takeImage()
 * or any look at m_context or m_targetFormat. attachColor() finally adds range, aspect ratio and
 * colour.
 */
#include "desktop/tessel/engine/convert/video_swresample.h"

#include "desktop/tessel/engine/core/color_keys.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/convert/video_image.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace tessel {

namespace {

// Row alignment of pooled pictures, bytes.
constexpr int kRowAlignment = 64;

bool isPlanarTenBit(int format) {
    return format == AV_PIX_FMT_YUV420P10LE || format == AV_PIX_FMT_YUV422P10LE ||
           format == AV_PIX_FMT_YUV444P10LE;
}

// Rows of one plane: chroma rows round up, so height 1081 at 4:2:0 gives 541. RGB planes keep the
// full height.
int planeRows(AVPixelFormat format, int height, int plane) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (plane == 0 || !descriptor || (descriptor->flags & AV_PIX_FMT_FLAG_RGB)) return height;
    return AV_CEIL_RSHIFT(height, descriptor->log2_chroma_h);
}

bool hasBottomUpRows(const AVFrame& frame) {
    return std::any_of(std::begin(frame.linesize), std::end(frame.linesize),
                       [](int size) { return size < 0; });
}

std::optional<std::string> text(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

// Colour strings are written only when the frame's value has a name, so unspecified ones stay
// unset.
void attachColor(PixelBufferProtocol& picture, const AVFrame& frame) {
    if (frame.sample_aspect_ratio.num > 0 && frame.sample_aspect_ratio.den > 0)
        picture.setAspectRatio(QSizeF(frame.sample_aspect_ratio.num, frame.sample_aspect_ratio.den));
    picture.isFullRangeVideo = frame.color_range == AVCOL_RANGE_JPEG;
    if (auto value = text(ycbcrMatrix(frame.colorspace))) picture.yCbCrMatrix = value;
    if (auto value = text(colorPrimaries(frame.color_primaries))) picture.colorPrimaries = value;
    if (auto value = text(transferFunction(frame.color_trc))) picture.transferFunction = value;
    if (picture.transferFunction == TransferFunction::UseGamma)
        picture.gammaLevel = frame.color_trc == AVCOL_TRC_GAMMA22 ? 2.2 : 2.8;
    if (auto value = text(chroma(frame.chroma_location))) picture.chromaLocation = value;
    // Comes last because it is derived from the matrix and transfer function set above.
    picture.colorspace = TSOptions::colorSpace(picture.yCbCrMatrix, picture.transferFunction);
}

}  // namespace

VideoSwresample::VideoSwresample(std::optional<AVPixelFormat> dstFormat, std::optional<int> dstWidth,
                                 std::optional<int> dstHeight, float fps, bool isDovi)
    : m_dstFormat(dstFormat), m_dstWidth(dstWidth), m_dstHeight(dstHeight), m_fps(fps), m_isDovi(isDovi) {}

VideoSwresample::~VideoSwresample() {
    shutdown();
    // Images still in use keep their buffers: FFmpeg frees the pool once the last one is returned.
    av_buffer_pool_uninit(&m_pool);
}

// Frees the scaling context alone; the pool lasts until the next full setup() or the destructor.
// The pointer is nulled because transfer() takes a non-null one as the order to scale.
void VideoSwresample::shutdown() {
    sws_freeContext(m_context);
    m_context = nullptr;
    // A later picture sets the converter up again.
    m_format = AV_PIX_FMT_NONE;
}

std::optional<AVPixelFormat> VideoSwresample::displayFormat(AVPixelFormat format) {
    if (!osType(format, false)) return std::nullopt;
    switch (format) {
        // Shown as two planes: the chroma planes are interleaved into the second.
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUVJ422P:
            return AV_PIX_FMT_NV16;
        case AV_PIX_FMT_YUV444P:
            return AV_PIX_FMT_NV24;
        default:
            return format;
    }
}

void VideoSwresample::setup(AVPixelFormat format, int width, int height) {
    // The new values are stored before the work below, so if building the pool fails, the same
    // input is not tried again until it changes or shutdown() clears m_format; takeImage() then
    // has no pool and returns null.
    if (format == m_format && width == m_width && height == m_height) return;
    m_format = format;
    m_width = width;
    m_height = height;
    m_targetWidth = m_dstWidth.value_or(width);
    m_targetHeight = m_dstHeight.value_or(height);
    const std::optional<AVPixelFormat> direct = displayFormat(format);
    // Without a requested size or format, a displayable source needs no swscale. The null context
    // tells transfer() to copy planes instead, interleaving the chroma where the target has fewer,
    // such as YUV422P to NV16.
    if (!m_dstWidth && !m_dstHeight && !m_dstFormat && direct) {
        sws_freeContext(m_context);
        m_context = nullptr;
        m_targetFormat = *direct;
    } else {
        m_targetFormat = m_dstFormat.value_or(bestPixelFormat(format));
        m_context = sws_getCachedContext(m_context, width, height, format, m_targetWidth, m_targetHeight,
                                         m_targetFormat, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    }
    av_buffer_pool_uninit(&m_pool);
    m_imageSize = 0;
    if (av_image_fill_linesizes(m_targetLineSize, m_targetFormat, m_targetWidth) < 0) return;
    ptrdiff_t lines[4];
    for (int i = 0; i < 4; ++i) {
        // Pads rows to 64 bytes: at width 1000 in YUV420P, the luma rows' 1000 become 1024 and the
        // chroma rows' 500 become 512.
        m_targetLineSize[i] = PixelBuffer::alignedLineSize(m_targetLineSize[i], kRowAlignment);
        lines[i] = m_targetLineSize[i];
    }
    size_t sizes[4] = {};
    if (av_image_fill_plane_sizes(sizes, m_targetFormat, m_targetHeight, lines) < 0) return;
    size_t total = 0;
    for (size_t size : sizes) total += size;
    if (total == 0 || total > static_cast<size_t>(INT32_MAX)) return;
    m_imageSize = static_cast<int>(total);
    // The padding is extra room after the planes and is not part of m_imageSize.
    m_pool = av_buffer_pool_init(total + AV_INPUT_BUFFER_PADDING_SIZE, nullptr);
    ++m_poolBuilds;
}

AVFrame* VideoSwresample::takeImage() {
    if (!m_pool) return nullptr;
    AVFrame* image = av_frame_alloc();
    if (!image) return nullptr;
    // One pooled buffer carries all planes; freeing the frame returns it to the pool.
    image->buf[0] = av_buffer_pool_get(m_pool);
    if (!image->buf[0] || av_image_fill_pointers(image->data, m_targetFormat, m_targetHeight,
                                                 image->buf[0]->data, m_targetLineSize) < 0) {
        av_frame_free(&image);
        return nullptr;
    }
    for (int i = 0; i < 4; ++i) image->linesize[i] = m_targetLineSize[i];
    image->format = m_targetFormat;
    image->width = m_targetWidth;
    image->height = m_targetHeight;
    return image;
}

std::shared_ptr<PixelBufferProtocol> VideoSwresample::transfer(AVPixelFormat format, int width, int height,
                                                               const uint8_t* const data[8],
                                                               const int linesize[8]) {
    setup(format, width, height);
    AVFrame* image = takeImage();
    if (!image) return nullptr;
    if (m_context) {
        sws_scale(m_context, data, linesize, 0, height, image->data, image->linesize);
        return std::make_shared<VideoImage>(image);
    }
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    const int bytesPerSample = descriptor && descriptor->comp[0].depth > 8 ? 2 : 1;
    const int sourcePlanes = planeCount(format);
    const int targetPlanes = planeCount(m_targetFormat);
    bool complete = true;
    for (int i = 0; i < targetPlanes && complete; ++i) {
        const int rows = planeRows(m_targetFormat, m_targetHeight, i);
        uint8_t* destination = image->data[i];
        const int stride = image->linesize[i];
        // True for the next-to-last source plane when the target has fewer: with three planes into
        // two, plane 0 is copied below, and at i = 1 planes 1 and 2 merge into one.
        if (targetPlanes < sourcePlanes && i + 2 == sourcePlanes) {
            const uint8_t* first = data[i];
            const uint8_t* second = data[i + 1];
            if (!first || !second) {
                complete = false;
                break;
            }
            // Only the plane's samples, never the padding of the source lines: a destination row
            // holds two samples per chroma position and nothing more. Source rows may run bottom-up.
            const int samples =
                std::min({av_image_get_linesize(format, width, i) / bytesPerSample,
                          std::abs(linesize[i]) / bytesPerSample, std::abs(linesize[i + 1]) / bytesPerSample,
                          stride / (2 * bytesPerSample)});
            // For 8-bit YUV422P at width 1280, samples is at most 640, which fills 1280 bytes of
            // each output row.
            for (int row = 0; row < rows; ++row) {
                uint8_t* out = destination + static_cast<ptrdiff_t>(row) * stride;
                const uint8_t* a = first + static_cast<ptrdiff_t>(row) * linesize[i];
                const uint8_t* b = second + static_cast<ptrdiff_t>(row) * linesize[i + 1];
                for (int k = 0; k < samples; ++k) {
                    // Sample k of the first plane lands at position 2k and that of the second at
                    // 2k + 1, giving U0 V0 U1 V1; positions count samples of one or two bytes.
                    std::memcpy(out + 2 * k * bytesPerSample, a + k * bytesPerSample, bytesPerSample);
                    std::memcpy(out + (2 * k + 1) * bytesPerSample, b + k * bytesPerSample, bytesPerSample);
                }
            }
            continue;
        }
        const uint8_t* source = data[i];
        if (!source) {
            complete = false;
            break;
        }
        // Bottom-up source rows (a negative line size) are copied row by row, top row first.
        const int rowBytes =
            std::min({av_image_get_linesize(format, width, i), std::abs(linesize[i]), stride});
        // Equal strides allow one copy, padding included; a negative line size never equals the
        // positive stride.
        if (linesize[i] == stride) {
            std::memcpy(destination, source, static_cast<size_t>(rows) * static_cast<size_t>(stride));
        } else {
            for (int row = 0; row < rows; ++row)
                std::memcpy(destination + static_cast<ptrdiff_t>(row) * stride,
                            source + static_cast<ptrdiff_t>(row) * linesize[i],
                            static_cast<size_t>(rowBytes));
        }
    }
    // The image is not yet owned by a VideoImage, so it is freed by hand, which returns its buffer
    // to the pool.
    if (!complete) {
        av_frame_free(&image);
        return nullptr;
    }
    return std::make_shared<VideoImage>(image);
}

std::shared_ptr<PixelBufferProtocol> VideoSwresample::transfer(const AVFrame& decoded) {
    const AVFrame* frame = &decoded;
    AVFrame* software = nullptr;
    if (decoded.hw_frames_ctx) {
        // Hardware pictures come down to memory once; the rest of the path is the same.
        software = av_frame_alloc();
        if (!software || av_hwframe_transfer_data(software, &decoded, 0) < 0) {
            av_frame_free(&software);
            return nullptr;
        }
        // The transfer brings the pixels; attachColor() needs the range, aspect ratio and colour
        // fields copied here.
        av_frame_copy_props(software, &decoded);
        frame = software;
    }
    std::shared_ptr<PixelBufferProtocol> picture;
    const auto format = static_cast<AVPixelFormat>(frame->format);
    if (isPlanarTenBit(format)) {
        picture = std::make_shared<PixelBuffer>(*frame);
    } else {
        // Needed before the test below, which reads m_context and m_targetFormat for this format
        // and size.
        setup(format, frame->width, frame->height);
        // A picture is shared only with top-down rows: the outputs upload rows by a positive
        // stride, so bottom-up ones are copied.
        if (!m_context && m_targetFormat == format && frame->buf[0] && !hasBottomUpRows(*frame)) {
            // The clone adds references to the planes, so the picture can outlive the decoder's
            // frame; with no buf[0] there would be nothing to share.
            if (AVFrame* reference = av_frame_clone(frame)) picture = std::make_shared<VideoImage>(reference);
        } else {
            // Its own setup() call returns at once, since format and size are unchanged.
            picture = transfer(format, frame->width, frame->height, frame->data, frame->linesize);
        }
    }
    // Runs before software is freed, because frame may point to it.
    if (picture) attachColor(*picture, *frame);
    av_frame_free(&software);
    return picture;
}

std::shared_ptr<MEFrame> VideoSwresample::change(const AVFrame& avframe) {
    auto frame = std::make_shared<VideoVTBFrame>(m_fps, m_isDovi);
    // Null when the transfer returns nothing; the frame is handed back all the same.
    frame->corePixelBuffer = transfer(avframe);
    return frame;
}

}  // namespace tessel
