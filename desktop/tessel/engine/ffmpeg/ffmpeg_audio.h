#pragma once

// Channel layouts and sample formats between the engine and FFmpeg.

#include "desktop/tessel/engine/core/audio_format.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

std::string description(const AVChannelLayout& layout);
// The surround layout tag whose channel mask matches the layout's channels, none without one.
std::optional<uint32_t> layoutTag(const AVChannelLayout& layout);
// The FFmpeg sample format with the same sample type and interleaving.
AVSampleFormat sampleFormat(const AudioFormat& format);
bool sameLayout(const AVChannelLayout& left, const AVChannelLayout& right);

}  // namespace tessel
