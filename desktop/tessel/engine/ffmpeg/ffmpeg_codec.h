#pragma once

// Decoder contexts and the timing of decoded frames.

#include "desktop/tessel/engine/core/timebase.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace tessel {

class MEFrame;
class TSOptions;

// Gives a decoded frame the timing of the FFmpeg frame it came from: its best-effort time (the
// presentation time when that is missing), duration, source position and size, in `timebase`.
void assignTiming(MEFrame& frame, const AVFrame& source, Timebase timebase);

// A decoder context opened for `parameters` with the option set's decoder options (or only the
// engine's fixed flags without options). A video decoder given a VA-API `device` keeps a
// reference to it and decodes on it; the hardware decoder's session is the one place that opens
// devices. The caller owns the context and frees it with avcodec_free_context. Throws a
// TesselError (codecContextCreate ... codesContextOpen); nothing is left allocated then.
AVCodecContext* createContext(const AVCodecParameters* parameters, const TSOptions* options,
                              AVBufferRef* device = nullptr);
// Installs the pixel-format choice that prefers VA-API hardware decoding when the decoder has a
// device.
void getFormat(AVCodecContext* context);
// The pixel-format choice itself: VA-API when offered and the context has its device, else the
// first software format offered (the first format when all are hardware ones).
AVPixelFormat selectPixelFormat(AVCodecContext* context, const AVPixelFormat* formats);

}  // namespace tessel
