#pragma once

#include <optional>
#include <string_view>

namespace tessel {

// The verdict words of FFmpeg's interlace detection filter.
enum class VideoInterlacingType { tff, bff, progressive, undetermined };

std::optional<VideoInterlacingType> videoInterlacingTypeFromRaw(std::string_view raw);
std::string_view rawValue(VideoInterlacingType type);

}  // namespace tessel
