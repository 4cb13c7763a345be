#pragma once

// The engine's thin layer over FFmpeg, one header per concern; this one brings them all in with
// FFmpeg's own headers: include it only where FFmpeg is used.

#include "desktop/tessel/engine/core/timebase.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_audio.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_codec.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_options.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_values.h"

extern "C" {
#include <libavutil/rational.h>
}

namespace tessel {

inline Timebase toTimebase(AVRational rational) { return {rational.num, rational.den}; }
inline AVRational toRational(Timebase timebase) { return {timebase.num, timebase.den}; }

}  // namespace tessel
