#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessel {

// Field order of a video stream, numbered as FFmpeg's codec parameters number it.
enum class FFmpegFieldOrder : uint8_t { unknown = 0, progressive, tt, bb, tb, bt };

std::optional<FFmpegFieldOrder> ffmpegFieldOrderFromRaw(uint8_t raw);
std::string_view description(FFmpegFieldOrder order);
// The orders of interlaced video.
bool isInterlaced(FFmpegFieldOrder order);

}  // namespace tessel
