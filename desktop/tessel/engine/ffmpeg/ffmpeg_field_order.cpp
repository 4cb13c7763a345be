/*
 * Converts, names and classifies field orders; unknown is treated as progressive throughout.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_field_order.h"

namespace tessel {

std::optional<FFmpegFieldOrder> ffmpegFieldOrderFromRaw(uint8_t raw) {
    // 5 is bt, the last enumerator, so 6 and above give none. The limit has to move with the enum.
    if (raw > 5) return std::nullopt;
    return static_cast<FFmpegFieldOrder>(raw);
}

std::string_view description(FFmpegFieldOrder order) {
    switch (order) {
        case FFmpegFieldOrder::unknown:
        case FFmpegFieldOrder::progressive:
            return "progressive";
        case FFmpegFieldOrder::tt:
            return "top first";
        case FFmpegFieldOrder::bb:
            return "bottom first";
        case FFmpegFieldOrder::tb:
            return "top coded first (swapped)";
        case FFmpegFieldOrder::bt:
            return "bottom coded first (swapped)";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "progressive";
}

bool isInterlaced(FFmpegFieldOrder order) {
    return order == FFmpegFieldOrder::bb || order == FFmpegFieldOrder::bt || order == FFmpegFieldOrder::tt ||
           order == FFmpegFieldOrder::tb;
}

}  // namespace tessel
