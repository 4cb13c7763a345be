/*
 * Converts interlacing verdicts between enum and text; both directions share the same four words,
 * so a new verdict needs a line in each function.
 */
#include "desktop/tessel/engine/core/video_interlacing_type.h"

namespace tessel {

std::optional<VideoInterlacingType> videoInterlacingTypeFromRaw(std::string_view raw) {
    if (raw == "tff") return VideoInterlacingType::tff;
    if (raw == "bff") return VideoInterlacingType::bff;
    if (raw == "progressive") return VideoInterlacingType::progressive;
    if (raw == "undetermined") return VideoInterlacingType::undetermined;
    // Matching is exact and case-sensitive: "TFF" gives none, which differs from the verdict
    // undetermined.
    return std::nullopt;
}

std::string_view rawValue(VideoInterlacingType type) {
    switch (type) {
        case VideoInterlacingType::tff:
            return "tff";
        case VideoInterlacingType::bff:
            return "bff";
        case VideoInterlacingType::progressive:
            return "progressive";
        case VideoInterlacingType::undetermined:
            return "undetermined";
    }
    return "undetermined";
}

}  // namespace tessel
