/*
 * Connects the engine to FFmpeg: opens decoder contexts, converts options, timing, errors and enum
 * values, and compares FFmpeg's plain structs. The longest path is createContext, which copies the
 * stream parameters, installs the pixel format callback through getFormat when hardware decoding
 * is wanted, and opens the decoder with a dictionary based on avOptions. FFmpeg then calls back
 * into selectPixelFormat, which attaches a VA-API device to the context or settles for a software
 * format. Failures with an FFmpeg code become exceptions through makeError, which first logs a
 * code it cannot name. The value lookups keep no state between calls.
 */
#include "desktop/tessel/engine/ffmpeg_bindings.h"

#include "desktop/tessel/engine/channel_layout_map.h"
#include "desktop/tessel/engine/color_keys.h"
#include "desktop/tessel/engine/four_cc.h"
#include "desktop/tessel/engine/object_queue_item.h"
#include "desktop/tessel/engine/ts_log.h"
#include "desktop/tessel/engine/ts_options.h"

extern "C" {
#include <libavutil/hwcontext.h>
#include <libavutil/pixdesc.h>
}

#include <QStringList>
#include <algorithm>
#include <array>

namespace tessel {

namespace {

// Used for codec contexts in place of kInputFlags; it holds the same three flags and three more.
constexpr const char* kDecoderFlags = "+genpts+igndts+discardcorrupt+keepside+seek2any+sortdts";
constexpr const char* kInputFlags = "+genpts+igndts+discardcorrupt";

// Holds accessors instead of the errors themselves, so no AVError is asked for until a search
// runs. The size has to match the list: with fewer entries the rest would be null pointers, which
// the search in describeAVError would call.
const std::array<const AVError* (*)(), 33>& namedErrors() {
    static const std::array<const AVError* (*)(), 33> errors = {
        [] { return &AVError::tryAgain(); },          [] { return &AVError::invalidArgument(); },
        [] { return &AVError::outOfMemory(); },       [] { return &AVError::outOfRange(); },
        [] { return &AVError::invalidValue(); },      [] { return &AVError::noSystem(); },
        [] { return &AVError::bitstreamFilterNotFound(); }, [] { return &AVError::bug(); },
        [] { return &AVError::bufferTooSmall(); },    [] { return &AVError::decoderNotFound(); },
        [] { return &AVError::demuxerNotFound(); },   [] { return &AVError::encoderNotFound(); },
        [] { return &AVError::eof(); },               [] { return &AVError::exit(); },
        [] { return &AVError::external(); },          [] { return &AVError::filterNotFound(); },
        [] { return &AVError::invalidData(); },       [] { return &AVError::muxerNotFound(); },
        [] { return &AVError::optionNotFound(); },    [] { return &AVError::patchWelcome(); },
        [] { return &AVError::protocolNotFound(); },  [] { return &AVError::streamNotFound(); },
        [] { return &AVError::bug2(); },              [] { return &AVError::unknown(); },
        [] { return &AVError::experimental(); },      [] { return &AVError::inputChanged(); },
        [] { return &AVError::outputChanged(); },     [] { return &AVError::httpBadRequest(); },
        [] { return &AVError::httpUnauthorized(); },  [] { return &AVError::httpForbidden(); },
        [] { return &AVError::httpNotFound(); },      [] { return &AVError::httpOther4xx(); },
        [] { return &AVError::httpServerError(); },
    };
    return errors;
}

// Has the signature of the get_format field of AVCodecContext; getFormat installs it there.
enum AVPixelFormat pixelFormatCallback(AVCodecContext* context, const enum AVPixelFormat* formats) {
    return selectPixelFormat(context, formats);
}

bool isHardwareFormat(AVPixelFormat format) {
    // An unknown format has no descriptor and counts as not being a hardware one.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL);
}

}  // namespace

void assignTiming(MEFrame& frame, const AVFrame& source, Timebase timebase) {
    // The times below are copied as they are, in units of this timebase, so it has to be the one
    // the frame's timestamps were counted in.
    frame.setTimebase(timebase);
    // The best-effort value is FFmpeg's own estimate and can exist where pts is missing. If both
    // are missing, the frame's timestamp is AV_NOPTS_VALUE.
    frame.timestamp = source.best_effort_timestamp != AV_NOPTS_VALUE ? source.best_effort_timestamp : source.pts;
    // libavutil 57 has no frame duration of its own; the packet duration it keeps is the same value.
    frame.duration = source.pkt_duration;
    frame.position = source.pkt_pos;
    frame.size = source.pkt_size;
}

// --- codec contexts ---------------------------------------------------------------------------

AVCodecContext* createContext(const AVCodecParameters* parameters, const TSOptions* options) {
    // The context is a raw pointer, so each failure below frees it before throwing. On success it
    // passes to the caller, who releases it with avcodec_free_context.
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    if (!context) throw TesselError(TesselErrorCode::codecContextCreate);
    // Has to run before the decoder is looked up, because it fills in the codec_id used for that.
    int result = avcodec_parameters_to_context(context, parameters);
    if (result != 0) {
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codecContextSetParam, result);
    }
    // The callback has to be in place before the decoder is opened and starts to negotiate
    // formats. Audio streams, and calls without options, keep FFmpeg's default choice.
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && options && options->hardwareDecode) getFormat(context);
    const AVCodec* decoder = avcodec_find_decoder(context->codec_id);
    // No FFmpeg call has returned a code at this point, so the error carries 0.
    if (!decoder) {
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codecContextFindDecoder, 0);
    }
    context->codec_id = decoder->id;
    // Permits speed-ups that do not follow the codec specification strictly; it applies with or
    // without options.
    context->flags2 |= AV_CODEC_FLAG2_FAST;

    AVDictionary* dictionary = nullptr;
    if (options) {
        if (options->codecLowDelay) context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        dictionary = avOptions(options->decoderOptions.get());
        // Replaces the "fflags" entry that avOptions has just stored, since av_dict_set without
        // flags overwrites an existing key. Swapping the two steps would lose the decoder flags.
        av_dict_set(&dictionary, "fflags", kDecoderFlags, 0);
        // The request is capped by what the decoder supports: 2 with a max_lowres of 0 gives 0,
        // which leaves decoding at full size, and 2 with a max_lowres of 3 stays 2.
        const int lowres = std::min<int>(options->lowres, decoder->max_lowres);
        context->lowres = lowres;
        if (lowres != 0) av_dict_set_int(&dictionary, "lowres", lowres, 0);
    } else {
        av_dict_set(&dictionary, "fflags", kDecoderFlags, 0);
    }
    // Takes the options it knows out of the dictionary and leaves the others in it.
    result = avcodec_open2(context, decoder, &dictionary);
    // Freed before the result is checked, so the leftover entries are released on the failing path
    // too.
    av_dict_free(&dictionary);
    if (result != 0) {
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codesContextOpen, result);
    }
    return context;
}

// Only installs the callback; the choice itself is made when FFmpeg calls it.
void getFormat(AVCodecContext* context) { context->get_format = pixelFormatCallback; }

AVPixelFormat selectPixelFormat(AVCodecContext* context, const AVPixelFormat* formats) {
    // FFmpeg ends the list with AV_PIX_FMT_NONE, so a first entry of that value means there is
    // nothing to choose from.
    if (!context || !formats || formats[0] == AV_PIX_FMT_NONE) return AV_PIX_FMT_NONE;
    // One pass over the list notes whether VA-API is offered and which software format comes
    // first, as FFmpeg lists its preferred formats first. Other hardware formats are passed over.
    AVPixelFormat firstSoftware = AV_PIX_FMT_NONE;
    bool offersVaapi = false;
    for (const AVPixelFormat* format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == AV_PIX_FMT_VAAPI) offersVaapi = true;
        else if (firstSoftware == AV_PIX_FMT_NONE && !isHardwareFormat(*format)) firstSoftware = *format;
    }
    if (offersVaapi) {
        AVBufferRef* device = nullptr;
        // Being offered VA-API says only that the decoder can use it; whether this machine has a
        // device shows here. With VAAPI, VDPAU and YUV420P offered, the result is VAAPI if the
        // device opens and YUV420P if it does not.
        if (av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0) == 0) {
            // Drops the reference the context may already hold, for instance from an earlier call
            // of this callback; overwriting the pointer would leak it. A null reference is fine
            // here.
            av_buffer_unref(&context->hw_device_ctx);
            // The context now owns the new reference and releases it when it is freed, so there is
            // no unref here.
            context->hw_device_ctx = device;
            return AV_PIX_FMT_VAAPI;
        }
        TSLog(LogLevel::info, [] { return "no VA-API device: decoding in software"; });
    }
    // Without a device a hardware format cannot be decoded into: take the software path.
    return firstSoftware != AV_PIX_FMT_NONE ? firstSoftware : formats[0];
}

// --- option dictionaries ----------------------------------------------------------------------

AVDictionary* avOptions(const QVariantMap& options) {
    // The first av_dict_set allocates the dictionary. Keys and values are copied into it, which is
    // why the temporary UTF-8 buffers below may go away after each call.
    AVDictionary* dictionary = nullptr;
    for (auto entry = options.constBegin(); entry != options.constEnd(); ++entry) {
        const QByteArray key = entry.key().toUtf8();
        const QVariant& value = entry.value();
        // The stored type decides, not what the value could be converted to: the text "5" takes
        // the string branch and the integer 5 the number branch, both ending as "5".
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            av_dict_set_int(&dictionary, key.constData(), value.toLongLong(), 0);
            break;
        case QMetaType::QString:
            av_dict_set(&dictionary, key.constData(), value.toString().toUtf8().constData(), 0);
            break;
        case QMetaType::QVariantMap: {
            // The map iterates in key order, so the lines come out sorted: b = 2 and a = 1 give
            // "a=1", CR LF, "b=2", with no line end after the last one.
            const QVariantMap nested = value.toMap();
            QStringList lines;
            for (auto field = nested.constBegin(); field != nested.constEnd(); ++field)
                lines << field.key() + '=' + field.value().toString();
            av_dict_set(&dictionary, key.constData(), lines.join(QStringLiteral("\r\n")).toUtf8().constData(), 0);
            break;
        }
        // The list "a", "b" becomes "a+b", the form FFmpeg parses for options made of flags.
        case QMetaType::QStringList:
            av_dict_set(&dictionary, key.constData(), value.toStringList().join('+').toUtf8().constData(), 0);
            break;
        // Other types are dropped without a log line, booleans and floating-point numbers among
        // them.
        default:
            break;
        }
    }
    // Comes after the loop so that the engine's flags win over an "fflags" entry in the map. It
    // also means that an empty map still yields a dictionary with one entry.
    av_dict_set(&dictionary, "fflags", kInputFlags, 0);
    TSLog(LogLevel::trace, [] { return " avOptions called"; });
    return dictionary;
}

std::map<std::string, std::string> toDictionary(const AVDictionary* dictionary) {
    std::map<std::string, std::string> result;
    const AVDictionaryEntry* entry = nullptr;
    // Each call continues after the entry passed in, starting from null. A missing value is stored
    // as an empty text, because building a std::string from a null pointer is undefined.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
        result[entry->key] = entry->value ? entry->value : "";
    return result;
}

// --- errors -----------------------------------------------------------------------------------

TesselError makeError(TesselErrorCode code, int avErrorCode) {
    // Called for its log lines only; the exception below gets the bare code.
    describeAVError(avErrorCode);
    return TesselError(code, {}, AVError(avErrorCode));
}

void describeAVError(int code) {
    const auto& errors = namedErrors();
    // Compares by number alone. A code found in the table is not logged here.
    const bool named = std::any_of(errors.begin(), errors.end(), [&](auto error) { return error()->code == code; });
    if (!named) TSLog(LogLevel::debug, [] { return "❌ No match found in predefined AVError constants."; });
    char text[256];
    // A negative result means that FFmpeg has no description for the code.
    if (av_strerror(code, text, sizeof text) < 0)
        TSLog(LogLevel::debug, [] { return "⚠️ Could not resolve error string."; });
}

// --- colour values ----------------------------------------------------------------------------
// Values without an entry of their own go through the code-point tables of the colour standard
// (ITU-T H.273), as far as a text exists for them.

std::optional<std::string_view> colorPrimaries(AVColorPrimaries value) {
    switch (value) {
    case AVCOL_PRI_BT709: return ColorPrimaries::ITU_R_709_2;
    case AVCOL_PRI_BT470BG: return ColorPrimaries::EBU_3213;
    case AVCOL_PRI_SMPTE170M: return ColorPrimaries::SMPTE_C;
    case AVCOL_PRI_BT2020: return ColorPrimaries::ITU_R_2020;
    case AVCOL_PRI_SMPTE431: return ColorPrimaries::DCI_P3;
    case AVCOL_PRI_SMPTE432: return ColorPrimaries::P3_D65;
    // Covers unspecified and reserved values too, so an empty result is an ordinary outcome for
    // untagged video.
    default: return std::nullopt;
    }
}

std::optional<std::string_view> transferFunction(AVColorTransferCharacteristic value) {
    switch (value) {
    case AVCOL_TRC_BT709:
    case AVCOL_TRC_SMPTE170M: return TransferFunction::ITU_R_709_2;
    // The exponent is lost here: a caller that needs 2.2 or 2.8 has to read it from the FFmpeg
    // value.
    case AVCOL_TRC_GAMMA22:
    case AVCOL_TRC_GAMMA28: return TransferFunction::UseGamma;
    case AVCOL_TRC_SMPTE240M: return TransferFunction::SMPTE_240M_1995;
    case AVCOL_TRC_LINEAR: return TransferFunction::Linear;
    case AVCOL_TRC_IEC61966_2_1: return TransferFunction::IEC_sRGB;
    // One curve at two bit depths, hence one text.
    case AVCOL_TRC_BT2020_10:
    case AVCOL_TRC_BT2020_12: return TransferFunction::ITU_R_2020;
    case AVCOL_TRC_SMPTE2084: return TransferFunction::SMPTE_ST_2084_PQ;
    case AVCOL_TRC_SMPTE428: return TransferFunction::SMPTE_ST_428_1;
    case AVCOL_TRC_ARIB_STD_B67: return TransferFunction::ITU_R_2100_HLG;
    default: return std::nullopt;
    }
}

std::optional<std::string_view> ycbcrMatrix(AVColorSpace value) {
    switch (value) {
    case AVCOL_SPC_BT709: return YCbCrMatrix::ITU_R_709_2;
    // Both names stand for the BT.601 coefficients, although their primaries differ:
    // colorPrimaries keeps the two apart.
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return YCbCrMatrix::ITU_R_601_4;
    case AVCOL_SPC_SMPTE240M: return YCbCrMatrix::SMPTE_240M_1995;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return YCbCrMatrix::ITU_R_2020;
    // RGB video ends here too, as it has no YCbCr matrix.
    default: return std::nullopt;
    }
}

std::optional<std::string_view> chroma(AVChromaLocation value) {
    switch (value) {
    case AVCHROMA_LOC_LEFT: return ChromaLocation::Left;
    case AVCHROMA_LOC_CENTER: return ChromaLocation::Center;
    case AVCHROMA_LOC_TOPLEFT: return ChromaLocation::TopLeft;
    case AVCHROMA_LOC_TOP: return ChromaLocation::Top;
    case AVCHROMA_LOC_BOTTOMLEFT: return ChromaLocation::BottomLeft;
    case AVCHROMA_LOC_BOTTOM: return ChromaLocation::Bottom;
    // An unspecified location gives no text, so it is not taken for Left.
    default: return std::nullopt;
    }
}

// --- pixel formats ----------------------------------------------------------------------------

uint8_t planeCount(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (!descriptor) return 1;
    // The count is the highest plane index plus 1. Gray with alpha in YA8 has two components in
    // plane 0, which gives 1; NV12 has its third component in plane 1, which gives 2.
    switch (descriptor->nb_components) {
    case 2: return static_cast<uint8_t>(descriptor->comp[1].plane + 1);
    case 3: return static_cast<uint8_t>(descriptor->comp[2].plane + 1);
    default: return static_cast<uint8_t>(descriptor->comp[0].plane + 1);
    }
}

AVPixelFormat bestPixelFormat(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    // An unknown format falls back to 8-bit 4:2:0.
    if (!descriptor) return AV_PIX_FMT_NV12;
    // Tested before depth and subsampling, since none of the targets below can carry alpha.
    if (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) return AV_PIX_FMT_AYUV64LE;
    const int depth = descriptor->comp[0].depth;
    const int w = descriptor->log2_chroma_w;
    const int h = descriptor->log2_chroma_h;
    // Only the horizontal shift counts here: YUV420P12 and YUV422P12 both have w 1 and become
    // P216LE, while YUV444P12 has w 0 and becomes P416LE.
    if (depth > 10) return w != 0 ? AV_PIX_FMT_P216LE : AV_PIX_FMT_P416LE;
    // Both shifts set means 4:2:0. A depth of 9 or 10 takes the 10-bit format, a lower one NV12.
    if (w != 0 && h != 0) return depth >= 9 ? AV_PIX_FMT_P010LE : AV_PIX_FMT_NV12;
    if (w != 0) return depth >= 9 ? AV_PIX_FMT_P210LE : AV_PIX_FMT_NV16;
    // What is left has full horizontal chroma resolution or none at all: GRAY8 (depth 8, w 0)
    // becomes NV24.
    return depth >= 9 ? AV_PIX_FMT_P410LE : AV_PIX_FMT_NV24;
}

std::optional<uint32_t> osType(AVPixelFormat format, bool fullRange) {
    // A format returned by bestPixelFormat has to keep its case here, or a converted frame would
    // have no pixel-buffer type.
    switch (format) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P: return fullRange ? fourCC("420f") : fourCC("y420");
    case AV_PIX_FMT_YUYV422: return fourCC("yuvs");
    case AV_PIX_FMT_RGB24: return 24;
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_NV16: return fullRange ? fourCC("422f") : fourCC("422v");
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_NV24: return fullRange ? fourCC("444f") : fourCC("444v");
    case AV_PIX_FMT_GRAY8: return fourCC("L008");
    case AV_PIX_FMT_MONOBLACK: return 1;
    case AV_PIX_FMT_UYVY422: return fourCC("2vuy");
    case AV_PIX_FMT_NV12: return fullRange ? fourCC("420f") : fourCC("420v");
    // Alpha and padding in the same byte position share one type, so the result does not tell
    // whether the alpha byte means anything.
    case AV_PIX_FMT_ARGB:
    case AV_PIX_FMT_0RGB: return 32;
    case AV_PIX_FMT_RGBA:
    case AV_PIX_FMT_RGB0: return fourCC("RGBA");
    case AV_PIX_FMT_BGRA:
    case AV_PIX_FMT_BGR0: return fourCC("BGRA");
    case AV_PIX_FMT_0BGR: return fourCC("ABGR");
    case AV_PIX_FMT_RGB565BE: return fourCC("B565");
    case AV_PIX_FMT_RGB565LE: return fourCC("L565");
    case AV_PIX_FMT_RGB555BE: return 16;
    case AV_PIX_FMT_RGB555LE: return fourCC("L555");
    case AV_PIX_FMT_YUV422P16LE:
    case AV_PIX_FMT_YUV422P16BE:
    case AV_PIX_FMT_P216BE:
    case AV_PIX_FMT_P216LE: return fourCC("sv22");
    case AV_PIX_FMT_BGR48BE:
    case AV_PIX_FMT_BGR48LE: return fourCC("b48r");
    case AV_PIX_FMT_YUV420P10BE:
    case AV_PIX_FMT_YUV420P10LE:
    case AV_PIX_FMT_P010LE:
    case AV_PIX_FMT_P010BE: return fullRange ? fourCC("xf20") : fourCC("x420");
    case AV_PIX_FMT_YUV422P10BE:
    case AV_PIX_FMT_YUV422P10LE:
    case AV_PIX_FMT_P210BE:
    case AV_PIX_FMT_P210LE: return fullRange ? fourCC("xf22") : fourCC("x422");
    case AV_PIX_FMT_YUV444P10BE:
    case AV_PIX_FMT_YUV444P10LE:
    case AV_PIX_FMT_P410BE:
    case AV_PIX_FMT_P410LE: return fullRange ? fourCC("xf44") : fourCC("x444");
    case AV_PIX_FMT_YUVA444P: return fourCC("r408");
    case AV_PIX_FMT_YUVA444P16BE:
    case AV_PIX_FMT_YUVA444P16LE:
    case AV_PIX_FMT_AYUV64LE:
    case AV_PIX_FMT_AYUV64BE: return fourCC("y416");
    case AV_PIX_FMT_Y210BE:
    case AV_PIX_FMT_Y210LE: return fourCC("v210");
    case AV_PIX_FMT_P416BE:
    case AV_PIX_FMT_P416LE: return fourCC("sv44");
    // The caller can take an empty result as the sign to convert to bestPixelFormat first.
    default: return std::nullopt;
    }
}

uint32_t mediaSubType(AVCodecID codec) {
    switch (codec) {
    case AV_CODEC_ID_MPEG1VIDEO: return fourCC("mp1v");
    case AV_CODEC_ID_MPEG2VIDEO: return fourCC("mp2v");
    case AV_CODEC_ID_H263: return fourCC("h263");
    case AV_CODEC_ID_MPEG4: return fourCC("mp4v");
    case AV_CODEC_ID_H264: return fourCC("avc1");
    case AV_CODEC_ID_VP9: return fourCC("vp09");
    case AV_CODEC_ID_HEVC: return fourCC("hvc1");
    case AV_CODEC_ID_PCM_MULAW: return fourCC("ulaw");
    case AV_CODEC_ID_PCM_ALAW: return fourCC("alaw");
    case AV_CODEC_ID_ADPCM_IMA_QT: return fourCC("ima4");
    case AV_CODEC_ID_AMR_NB: return fourCC("samr");
    case AV_CODEC_ID_MP2: return fourCC(".mp2");
    case AV_CODEC_ID_MP3: return fourCC(".mp3");
    case AV_CODEC_ID_AAC: return fourCC("aac ");
    case AV_CODEC_ID_AC3: return fourCC("ac-3");
    case AV_CODEC_ID_ALAC: return fourCC("alac");
    case AV_CODEC_ID_QDM2: return fourCC("QDM2");
    // Given as a number because its third byte is zero and not a printable character.
    case AV_CODEC_ID_GSM_MS: return 0x6D730031;
    case AV_CODEC_ID_EAC3: return fourCC("ec-3");
    case AV_CODEC_ID_MP1: return fourCC(".mp1");
    case AV_CODEC_ID_QDMC: return fourCC("QDMC");
    case AV_CODEC_ID_ILBC: return fourCC("ilbc");
    default: return 0;
    }
}

// --- channel layouts --------------------------------------------------------------------------

std::string description(const AVChannelLayout& layout) {
    // A description that does not fit is cut to 63 characters and a terminating zero; the call
    // still succeeds then, so only a real error gives an empty text.
    char text[64] = {};
    if (av_channel_layout_describe(&layout, text, sizeof text) < 0) return {};
    return text;
}

std::optional<uint32_t> layoutTag(const AVChannelLayout& layout) {
    // The channels the layout holds as a mask, whatever its order (the union of a custom layout
    // holds a channel map, not a mask).
    const uint64_t mask = av_channel_layout_subset(&layout, UINT64_MAX);
    // Shared by both log lines, so that they show the same description, order and mask.
    auto parts = [&] {
        return description(layout) + " order: " + std::to_string(static_cast<int>(layout.order)) +
               " mask: " + std::to_string(mask);
    };
    TSLog(LogLevel::warning, [&] { return "[audio] FFmepg AVChannelLayout: " + parts(); });
    // The first entry with exactly the same mask wins; a layout with one channel more or less does
    // not match. Stereo has front left and front right, bits 0 and 1, so its mask is 3. The order
    // of the channels is not part of the comparison.
    for (const auto& [tag, entryMask] : layoutMapTuple()) {
        if (entryMask == mask) return tag;
    }
    TSLog(LogLevel::warning,
          [&] { return "[audio] can not find AudioChannelLayoutTag FFmepg channelLayout: " + parts(); });
    return std::nullopt;
}

AVSampleFormat sampleFormat(const AudioFormat& format) {
    // FFmpeg has two variants of each sample type: packed for interleaved samples, and planar,
    // with a P at the end, for one buffer per channel.
    const bool interleaved = format.isInterleaved;
    switch (format.commonFormat) {
    case AudioFormat::CommonFormat::pcmFormatFloat64: return interleaved ? AV_SAMPLE_FMT_DBL : AV_SAMPLE_FMT_DBLP;
    case AudioFormat::CommonFormat::pcmFormatInt16: return interleaved ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_S16P;
    case AudioFormat::CommonFormat::pcmFormatInt32: return interleaved ? AV_SAMPLE_FMT_S32 : AV_SAMPLE_FMT_S32P;
    // Any other common format is treated as 32-bit float.
    default: return interleaved ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
    }
}

}  // namespace tessel

// These operators sit outside the namespace because FFmpeg's structs are global, and
// argument-dependent lookup searches there. The comparison returns 1 for different layouts and a
// negative value on error, so an error counts as not equal.
bool operator==(const AVChannelLayout& left, const AVChannelLayout& right) {
    return av_channel_layout_compare(&left, &right) == 0;
}

bool operator==(const AVRational& left, const AVRational& right) {
    // 1/2 and 2/4 are equal by value through av_cmp_q. Two 0/0 ratios are equal only through the
    // field test, as av_cmp_q does not return 0 for them.
    return (left.num == right.num && left.den == right.den) || av_cmp_q(left, right) == 0;
}

bool operator==(const AVBufferSrcParameters& left, const AVBufferSrcParameters& right) {
    // Uses the two operators above for the aspect ratio and the channel layout. Timebase, frame
    // rate and hardware frames context are left out, so a change in these alone does not make the
    // parameters differ.
    return left.format == right.format && left.width == right.width && left.height == right.height &&
           left.sample_aspect_ratio == right.sample_aspect_ratio && left.sample_rate == right.sample_rate &&
           left.ch_layout == right.ch_layout;
}
