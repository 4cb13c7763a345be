/*
 * Turns error codes into texts and raw integers into codes, with one table, indexed by the code's
 * value, giving both the text and the valid range.
 */
#include "desktop/tessel/engine/core/tessel_error_code.h"

#include <array>

namespace tessel {

namespace {
// Kept in the order of the enum: readFrame is 6 and reads index 6. A code added there needs its
// text at the same place here.
constexpr std::array<std::string_view, 22> kTexts = {
    "unknown",
    "avformat_alloc_context return nil",
    "avformat can't open input",
    "avformat_alloc_output_context2 fail",
    "avformat_write_header fail",
    "avformat_find_stream_info return nil",
    "unknown",
    "avcodec_alloc_context3 return nil",
    "avcodec can't set parameters to context",
    "unknown",
    "codesContext can't Open",
    "unknown",
    "unknown",
    "avcodec can't receive video frame",
    "avcodec can't receive audio frame",
    "swr_init swrContext fail",
    "avcodec can't decode subtitle",
    "VideoTracks are not even playable.",
    "Subtitle encoding format is not supported.",
    "Subtitle parsing error",
    "Current subtitle format is not supported",
    "Subtitle Params is empty",
};
}  // namespace

std::optional<TesselErrorCode> tesselErrorCodeFromRaw(int raw) {
    // With 22 entries, 21 is the last raw value accepted.
    if (raw < 0 || raw >= static_cast<int>(kTexts.size())) return std::nullopt;
    return static_cast<TesselErrorCode>(raw);
}

std::string_view description(TesselErrorCode code) { return kTexts.at(static_cast<size_t>(code)); }

}  // namespace tessel
