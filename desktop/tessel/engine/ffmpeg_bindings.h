#pragma once

// The engine's thin layer over FFmpeg. This header brings FFmpeg's own headers in: include it
// only where FFmpeg is used.

#include "desktop/tessel/engine/audio_format.h"
#include "desktop/tessel/engine/tessel_error.h"
#include "desktop/tessel/engine/timebase.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
}

#include <QVariantMap>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

class TSOptions;

inline Timebase toTimebase(AVRational rational) { return {rational.num, rational.den}; }
inline AVRational toRational(Timebase timebase) { return {timebase.num, timebase.den}; }

class MEFrame;
// Gives a decoded frame the timing of the FFmpeg frame it came from: its best-effort time (the
// presentation time when that is missing), duration, source position and size, in `timebase`.
void assignTiming(MEFrame& frame, const AVFrame& source, Timebase timebase);

// --- codec contexts ---------------------------------------------------------------------------

// A decoder context opened for `parameters` with the option set's decoder options (or only the
// engine's fixed flags without options). The caller owns it and frees it with
// avcodec_free_context. Throws a TesselError (codecContextCreate ... codesContextOpen); nothing
// is left allocated then.
AVCodecContext* createContext(const AVCodecParameters* parameters, const TSOptions* options);
// Installs the pixel-format choice that prefers VA-API hardware decoding when a device opens.
void getFormat(AVCodecContext* context);
// The pixel-format choice itself: VA-API when offered and a device opens, else the first
// software format offered (the first format when all are hardware ones).
AVPixelFormat selectPixelFormat(AVCodecContext* context, const AVPixelFormat* formats);

// --- option dictionaries ----------------------------------------------------------------------

// An FFmpeg dictionary of the options: integers and texts as they are, nested maps as CR LF
// joined "key=value" lines, text lists joined with "+"; other kinds are left out. Always holds
// "fflags". The caller frees it with av_dict_free.
AVDictionary* avOptions(const QVariantMap& options);
// Every entry of an FFmpeg dictionary (a repeated key keeps its last value).
std::map<std::string, std::string> toDictionary(const AVDictionary* dictionary);

// --- errors -----------------------------------------------------------------------------------

// An engine error of `code` with the FFmpeg failure as its underlying error.
TesselError makeError(TesselErrorCode code, int avErrorCode);
// Diagnostic lines (debug level) for an FFmpeg code that is not a named one.
void describeAVError(int code);

// --- colour, pixel and codec values -----------------------------------------------------------

std::optional<std::string_view> colorPrimaries(AVColorPrimaries value);
std::optional<std::string_view> transferFunction(AVColorTransferCharacteristic value);
std::optional<std::string_view> ycbcrMatrix(AVColorSpace value);
std::optional<std::string_view> chroma(AVChromaLocation value);

uint8_t planeCount(AVPixelFormat format);
// The format to convert to when `format` has no pixel-buffer equivalent.
AVPixelFormat bestPixelFormat(AVPixelFormat format);
// The pixel-buffer type (four-character code or number) of `format`, none when there is none.
std::optional<uint32_t> osType(AVPixelFormat format, bool fullRange);
// The media subtype (four-character code) of a codec, 0 when there is none.
uint32_t mediaSubType(AVCodecID codec);

// --- channel layouts and filter parameters ----------------------------------------------------

std::string description(const AVChannelLayout& layout);
// The surround layout tag whose channel mask matches the layout's channels, none without one.
std::optional<uint32_t> layoutTag(const AVChannelLayout& layout);
// The FFmpeg sample format with the same sample type and interleaving.
AVSampleFormat sampleFormat(const AudioFormat& format);

}  // namespace tessel

bool operator==(const AVChannelLayout& left, const AVChannelLayout& right);
// Rationals are equal when they name the same number (1/2 equals 2/4).
bool operator==(const AVRational& left, const AVRational& right);
// Equal when a filter graph built for one fits the other: format, size, sample aspect ratio,
// sample rate and channel layout.
bool operator==(const AVBufferSrcParameters& left, const AVBufferSrcParameters& right);
