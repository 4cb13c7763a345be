/*
 * Looks up FFmpeg enum values in fixed switches and returns the engine's colour texts,
 * pixel-buffer types and codec tags, with an empty optional or 0 for a value that has no case.
 * Pixel formats take up to two steps: osType gives the type of a format directly, and
 * bestPixelFormat picks a conversion target from alpha, depth and subsampling. Each target it can
 * return has a case in osType, which must stay so when either is changed. The comparisons at the
 * end decide whether two filter inputs are interchangeable.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_values.h"

#include "desktop/tessel/engine/core/color_keys.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_audio.h"
#include "desktop/tessel/engine/core/four_cc.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace tessel {

// --- colour values ----------------------------------------------------------------------------
// Values without an entry of their own go through the code-point tables of the colour standard
// (ITU-T H.273), as far as a text exists for them.

std::optional<std::string_view> colorPrimaries(AVColorPrimaries value) {
    switch (value) {
        case AVCOL_PRI_BT709:
            return ColorPrimaries::ITU_R_709_2;
        case AVCOL_PRI_BT470BG:
            return ColorPrimaries::EBU_3213;
        case AVCOL_PRI_SMPTE170M:
            return ColorPrimaries::SMPTE_C;
        case AVCOL_PRI_BT2020:
            return ColorPrimaries::ITU_R_2020;
        case AVCOL_PRI_SMPTE431:
            return ColorPrimaries::DCI_P3;
        case AVCOL_PRI_SMPTE432:
            return ColorPrimaries::P3_D65;
        // Unspecified primaries land here as well, so the caller has to cope with an empty result.
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> transferFunction(AVColorTransferCharacteristic value) {
    switch (value) {
        // Both standards define the same curve, so they share one text.
        case AVCOL_TRC_BT709:
        case AVCOL_TRC_SMPTE170M:
            return TransferFunction::ITU_R_709_2;
        // The text says only that a gamma applies: 2.2 and 2.8 give the same result, and the
        // exponent has to come from the FFmpeg value.
        case AVCOL_TRC_GAMMA22:
        case AVCOL_TRC_GAMMA28:
            return TransferFunction::UseGamma;
        case AVCOL_TRC_SMPTE240M:
            return TransferFunction::SMPTE_240M_1995;
        case AVCOL_TRC_LINEAR:
            return TransferFunction::Linear;
        case AVCOL_TRC_IEC61966_2_1:
            return TransferFunction::IEC_sRGB;
        // The 10-bit and 12-bit variants differ in precision, not in the curve.
        case AVCOL_TRC_BT2020_10:
        case AVCOL_TRC_BT2020_12:
            return TransferFunction::ITU_R_2020;
        case AVCOL_TRC_SMPTE2084:
            return TransferFunction::SMPTE_ST_2084_PQ;
        case AVCOL_TRC_SMPTE428:
            return TransferFunction::SMPTE_ST_428_1;
        case AVCOL_TRC_ARIB_STD_B67:
            return TransferFunction::ITU_R_2100_HLG;
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> ycbcrMatrix(AVColorSpace value) {
    switch (value) {
        case AVCOL_SPC_BT709:
            return YCbCrMatrix::ITU_R_709_2;
        // The 625-line and 525-line systems use the same BT.601 coefficients.
        case AVCOL_SPC_BT470BG:
        case AVCOL_SPC_SMPTE170M:
            return YCbCrMatrix::ITU_R_601_4;
        case AVCOL_SPC_SMPTE240M:
            return YCbCrMatrix::SMPTE_240M_1995;
        // Constant and non-constant luminance are not told apart in the result.
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return YCbCrMatrix::ITU_R_2020;
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> chroma(AVChromaLocation value) {
    switch (value) {
        case AVCHROMA_LOC_LEFT:
            return ChromaLocation::Left;
        case AVCHROMA_LOC_CENTER:
            return ChromaLocation::Center;
        case AVCHROMA_LOC_TOPLEFT:
            return ChromaLocation::TopLeft;
        case AVCHROMA_LOC_TOP:
            return ChromaLocation::Top;
        case AVCHROMA_LOC_BOTTOMLEFT:
            return ChromaLocation::BottomLeft;
        case AVCHROMA_LOC_BOTTOM:
            return ChromaLocation::Bottom;
        default:
            return std::nullopt;
    }
}

// --- pixel formats ----------------------------------------------------------------------------

uint8_t planeCount(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (!descriptor) return 1;
    // Planes are numbered from 0, so with two or three components the plane of the last one plus 1
    // is the count. NV12 has both chroma components in plane 1, which gives 2; YUV420P has its
    // third component in plane 2, which gives 3.
    switch (descriptor->nb_components) {
        case 2:
            return static_cast<uint8_t>(descriptor->comp[1].plane + 1);
        case 3:
            return static_cast<uint8_t>(descriptor->comp[2].plane + 1);
        default:
            return static_cast<uint8_t>(descriptor->comp[0].plane + 1);
    }
}

AVPixelFormat bestPixelFormat(AVPixelFormat format) {
    // The order of the tests matters: alpha outranks depth, and a depth above 10 outranks the
    // vertical subsampling.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (!descriptor) return AV_PIX_FMT_NV12;
    // This is the one target with alpha, so an 8-bit YUVA420P goes to 16-bit 4:4:4 as well.
    if (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) return AV_PIX_FMT_AYUV64LE;
    const int depth = descriptor->comp[0].depth;
    // These are shifts, not sizes: 4:2:0 has w 1 and h 1, 4:2:2 has 1 and 0, 4:4:4 has 0 and 0.
    const int w = descriptor->log2_chroma_w;
    const int h = descriptor->log2_chroma_h;
    // There is no 4:2:0 target above 10 bits: YUV420P12 (depth 12, w 1) becomes P216LE, which is
    // 4:2:2.
    if (depth > 10) return w != 0 ? AV_PIX_FMT_P216LE : AV_PIX_FMT_P416LE;
    // Nine bits round up to the 10-bit formats: YUV420P9 becomes P010LE, while YUV420P with its 8
    // bits becomes NV12.
    if (w != 0 && h != 0) return depth >= 9 ? AV_PIX_FMT_P010LE : AV_PIX_FMT_NV12;
    if (w != 0) return depth >= 9 ? AV_PIX_FMT_P210LE : AV_PIX_FMT_NV16;
    // Formats without horizontal subsampling end here, RGB ones included: RGB24 (depth 8, w 0)
    // becomes NV24.
    return depth >= 9 ? AV_PIX_FMT_P410LE : AV_PIX_FMT_NV24;
}

std::optional<uint32_t> osType(AVPixelFormat format, bool fullRange) {
    // The range matters only for the groups that have a pair of codes; the others ignore
    // fullRange.
    switch (format) {
        case AV_PIX_FMT_YUV420P:
        case AV_PIX_FMT_YUVJ420P:
            return fullRange ? fourCC("420f") : fourCC("y420");
        case AV_PIX_FMT_YUYV422:
            return fourCC("yuvs");
        case AV_PIX_FMT_RGB24:
            // Not every pixel-buffer type is a four-character code; a few are small plain numbers.
            return 24;
        case AV_PIX_FMT_YUV422P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_NV16:
            return fullRange ? fourCC("422f") : fourCC("422v");
        case AV_PIX_FMT_YUV444P:
        case AV_PIX_FMT_NV24:
            return fullRange ? fourCC("444f") : fourCC("444v");
        case AV_PIX_FMT_GRAY8:
            return fourCC("L008");
        case AV_PIX_FMT_MONOBLACK:
            return 1;
        case AV_PIX_FMT_UYVY422:
            return fourCC("2vuy");
        case AV_PIX_FMT_NV12:
            return fullRange ? fourCC("420f") : fourCC("420v");
        // A format with a padding byte shares the type of the one with alpha in the same place.
        case AV_PIX_FMT_ARGB:
        case AV_PIX_FMT_0RGB:
            return 32;
        case AV_PIX_FMT_RGBA:
        case AV_PIX_FMT_RGB0:
            return fourCC("RGBA");
        case AV_PIX_FMT_BGRA:
        case AV_PIX_FMT_BGR0:
            return fourCC("BGRA");
        case AV_PIX_FMT_0BGR:
            return fourCC("ABGR");
        case AV_PIX_FMT_RGB565BE:
            return fourCC("B565");
        case AV_PIX_FMT_RGB565LE:
            return fourCC("L565");
        case AV_PIX_FMT_RGB555BE:
            return 16;
        case AV_PIX_FMT_RGB555LE:
            return fourCC("L555");
        case AV_PIX_FMT_YUV422P16LE:
        case AV_PIX_FMT_YUV422P16BE:
        case AV_PIX_FMT_P216BE:
        case AV_PIX_FMT_P216LE:
            return fourCC("sv22");
        case AV_PIX_FMT_BGR48BE:
        case AV_PIX_FMT_BGR48LE:
            return fourCC("b48r");
        case AV_PIX_FMT_YUV420P10BE:
        case AV_PIX_FMT_YUV420P10LE:
        case AV_PIX_FMT_P010LE:
        case AV_PIX_FMT_P010BE:
            return fullRange ? fourCC("xf20") : fourCC("x420");
        case AV_PIX_FMT_YUV422P10BE:
        case AV_PIX_FMT_YUV422P10LE:
        case AV_PIX_FMT_P210BE:
        case AV_PIX_FMT_P210LE:
            return fullRange ? fourCC("xf22") : fourCC("x422");
        case AV_PIX_FMT_YUV444P10BE:
        case AV_PIX_FMT_YUV444P10LE:
        case AV_PIX_FMT_P410BE:
        case AV_PIX_FMT_P410LE:
            return fullRange ? fourCC("xf44") : fourCC("x444");
        case AV_PIX_FMT_YUVA444P:
            return fourCC("r408");
        case AV_PIX_FMT_YUVA444P16BE:
        case AV_PIX_FMT_YUVA444P16LE:
        case AV_PIX_FMT_AYUV64LE:
        case AV_PIX_FMT_AYUV64BE:
            return fourCC("y416");
        case AV_PIX_FMT_Y210BE:
        case AV_PIX_FMT_Y210LE:
            return fourCC("v210");
        case AV_PIX_FMT_P416BE:
        case AV_PIX_FMT_P416LE:
            return fourCC("sv44");
        default:
            return std::nullopt;
    }
}

uint32_t mediaSubType(AVCodecID codec) {
    switch (codec) {
        case AV_CODEC_ID_MPEG1VIDEO:
            return fourCC("mp1v");
        case AV_CODEC_ID_MPEG2VIDEO:
            return fourCC("mp2v");
        case AV_CODEC_ID_H263:
            return fourCC("h263");
        case AV_CODEC_ID_MPEG4:
            return fourCC("mp4v");
        case AV_CODEC_ID_H264:
            return fourCC("avc1");
        case AV_CODEC_ID_VP9:
            return fourCC("vp09");
        case AV_CODEC_ID_HEVC:
            return fourCC("hvc1");
        case AV_CODEC_ID_PCM_MULAW:
            return fourCC("ulaw");
        case AV_CODEC_ID_PCM_ALAW:
            return fourCC("alaw");
        case AV_CODEC_ID_ADPCM_IMA_QT:
            return fourCC("ima4");
        case AV_CODEC_ID_AMR_NB:
            return fourCC("samr");
        case AV_CODEC_ID_MP2:
            return fourCC(".mp2");
        case AV_CODEC_ID_MP3:
            return fourCC(".mp3");
        // The trailing space fills the code up to four characters.
        case AV_CODEC_ID_AAC:
            return fourCC("aac ");
        case AV_CODEC_ID_AC3:
            return fourCC("ac-3");
        case AV_CODEC_ID_ALAC:
            return fourCC("alac");
        case AV_CODEC_ID_QDM2:
            return fourCC("QDM2");
        case AV_CODEC_ID_GSM_MS:
            // The third byte is zero, so this code is written as a number and not as text.
            return 0x6D730031;
        case AV_CODEC_ID_EAC3:
            return fourCC("ec-3");
        case AV_CODEC_ID_MP1:
            return fourCC(".mp1");
        case AV_CODEC_ID_QDMC:
            return fourCC("QDMC");
        case AV_CODEC_ID_ILBC:
            return fourCC("ilbc");
        default:
            return 0;
    }
}

// --- comparisons --------------------------------------------------------------------------------

bool sameRational(const AVRational& left, const AVRational& right) {
    // The field test comes first because av_cmp_q does not return 0 for 0/0 against 0/0; without
    // it two undefined ratios would count as different.
    return (left.num == right.num && left.den == right.den) || av_cmp_q(left, right) == 0;
}

bool sameFilterInput(const AVBufferSrcParameters& left, const AVBufferSrcParameters& right) {
    // Video and audio share this struct, so format holds a pixel format or a sample format. The
    // fields time_base, frame_rate and hw_frames_ctx take no part: inputs that differ in these
    // alone count as the same.
    return left.format == right.format && left.width == right.width && left.height == right.height &&
           sameRational(left.sample_aspect_ratio, right.sample_aspect_ratio) &&
           left.sample_rate == right.sample_rate && sameLayout(left.ch_layout, right.ch_layout);
}

}  // namespace tessel
