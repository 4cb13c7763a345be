/*
 * Builds opened decoder contexts and carries timing from decoded frames to the engine's frames.
 * createContext installs the pixel-format callback before opening the decoder; FFmpeg calls it
 * later, during decoding, and it passes the choice to selectPixelFormat. That choice depends on
 * the context's hw_device_ctx, so the device has to be attached before the decoder opens.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_codec.h"

#include "desktop/tessel/engine/core/object_queue_item.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_options.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>

namespace tessel {

namespace {

constexpr const char* kDecoderFlags = "+genpts+igndts+discardcorrupt+keepside+seek2any+sortdts";

enum AVPixelFormat pixelFormatCallback(AVCodecContext* context, const enum AVPixelFormat* formats) {
    return selectPixelFormat(context, formats);
}

// A format FFmpeg has no descriptor for counts as software.
bool isHardwareFormat(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && (descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL);
}

}  // namespace

// Values are copied as ticks without rescaling, so `timebase` has to be the one the source frame's
// timestamps are counted in.
void assignTiming(MEFrame& frame, const AVFrame& source, Timebase timebase) {
    frame.setTimebase(timebase);
    frame.timestamp =
        source.best_effort_timestamp != AV_NOPTS_VALUE ? source.best_effort_timestamp : source.pts;
    // libavutil 57 has no frame duration of its own; the packet duration it keeps is the same value.
    frame.duration = source.pkt_duration;
    frame.position = source.pkt_pos;
    frame.size = source.pkt_size;
}

// --- codec contexts ---------------------------------------------------------------------------

AVCodecContext* createContext(const AVCodecParameters* parameters, const TSOptions* options,
                              AVBufferRef* device) {
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    if (!context) throw TesselError(TesselErrorCode::codecContextCreate);
    // This also fills in codec_id, which the decoder lookup below reads.
    int result = avcodec_parameters_to_context(context, parameters);
    if (result != 0) {
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codecContextSetParam, result);
    }
    const AVCodec* decoder = avcodec_find_decoder(context->codec_id);
    if (!decoder) {
        // From here on each failure frees the context before throwing, since the caller never
        // receives a pointer to free.
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codecContextFindDecoder, 0);
    }
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && device) {
        // The context gets its own reference and drops it when freed, so the caller's reference to
        // the device stays the caller's to release.
        context->hw_device_ctx = av_buffer_ref(device);
        if (!context->hw_device_ctx) {
            avcodec_free_context(&context);
            throw TesselError(TesselErrorCode::codecContextCreate);
        }
        getFormat(context);
    } else if (parameters->codec_type == AVMEDIA_TYPE_VIDEO && options && options->hardwareDecode) {
        // No device is attached on this path, so the callback picks a software format whenever the
        // decoder offers one.
        getFormat(context);
    }
    context->codec_id = decoder->id;
    // The MPEG-1/2 decoder's fast path conceals errors in every interlaced frame it decodes.
    if (decoder->id != AV_CODEC_ID_MPEG1VIDEO && decoder->id != AV_CODEC_ID_MPEG2VIDEO)
        context->flags2 |= AV_CODEC_FLAG2_FAST;

    AVDictionary* dictionary = nullptr;
    if (options) {
        if (options->codecLowDelay) context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        dictionary = avOptions(options->decoderOptions.get());
        av_dict_set(&dictionary, "fflags", kDecoderFlags, 0);
        // Limited to what the decoder supports: a request of 2 stays 2 with a maximum of 3, and
        // becomes 0 (full size) with a maximum of 0.
        const int lowres = std::min<int>(options->lowres, decoder->max_lowres);
        context->lowres = lowres;
        if (lowres != 0) av_dict_set_int(&dictionary, "lowres", lowres, 0);
    } else {
        av_dict_set(&dictionary, "fflags", kDecoderFlags, 0);
    }
    result = avcodec_open2(context, decoder, &dictionary);
    // FFmpeg leaves the entries it did not use in the dictionary, so it is freed whether or not
    // the open succeeded.
    av_dict_free(&dictionary);
    if (result != 0) {
        avcodec_free_context(&context);
        throw makeError(TesselErrorCode::codesContextOpen, result);
    }
    return context;
}

// Despite the name this returns nothing; it has to run before avcodec_open2 for the decoder to see
// the callback.
void getFormat(AVCodecContext* context) { context->get_format = pixelFormatCallback; }

AVPixelFormat selectPixelFormat(AVCodecContext* context, const AVPixelFormat* formats) {
    if (!context || !formats || formats[0] == AV_PIX_FMT_NONE) return AV_PIX_FMT_NONE;
    AVPixelFormat firstSoftware = AV_PIX_FMT_NONE;
    bool offersVaapi = false;
    // The list ends with AV_PIX_FMT_NONE. For VAAPI, YUV420P, NONE the loop notes the VA-API offer
    // and keeps YUV420P; with a device the result is VAAPI, without one YUV420P.
    for (const AVPixelFormat* format = formats; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == AV_PIX_FMT_VAAPI)
            offersVaapi = true;
        else if (firstSoftware == AV_PIX_FMT_NONE && !isHardwareFormat(*format))
            firstSoftware = *format;
    }
    // The device was opened with the decoder, or not at all: none is opened here per call.
    if (offersVaapi && context->hw_device_ctx) return AV_PIX_FMT_VAAPI;
    // Without a device a hardware format cannot be decoded into: take the software path.
    return firstSoftware != AV_PIX_FMT_NONE ? firstSoftware : formats[0];
}

}  // namespace tessel
