/*
 * Converts raw numbers to ranges and ranges to display text, and offers SDR as the one available
 * mode.
 */
#include "desktop/tessel/engine/core/dynamic_range.h"

namespace tessel {

std::optional<DynamicRange> dynamicRangeFromRaw(int32_t raw) {
    switch (raw) {
        case 0:
            return DynamicRange::sdr;
        case 2:
            return DynamicRange::hdr10;
        case 3:
            return DynamicRange::hlg;
        case 5:
            return DynamicRange::dolbyVision;
        // The raw values have gaps, so 1, 4 and anything else without a case give no value instead
        // of an unnamed enumerator.
        default:
            return std::nullopt;
    }
}

std::string_view description(DynamicRange range) {
    switch (range) {
        case DynamicRange::sdr:
            return "SDR";
        case DynamicRange::hdr10:
            return "HDR10";
        case DynamicRange::hlg:
            return "HLG";
        case DynamicRange::dolbyVision:
            return "Dolby Vision";
    }
    return "SDR";
}

std::vector<DynamicRange> availableHDRModes() { return {DynamicRange::sdr}; }

}  // namespace tessel
