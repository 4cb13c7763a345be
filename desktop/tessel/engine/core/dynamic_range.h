#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessel {

enum class DynamicRange : int32_t { sdr = 0, hdr10 = 2, hlg = 3, dolbyVision = 5 };

std::optional<DynamicRange> dynamicRangeFromRaw(int32_t raw);
std::string_view description(DynamicRange range);
// The ranges the screen can show. Qt has no extended-dynamic-range output on this desktop, so
// only SDR.
std::vector<DynamicRange> availableHDRModes();

}  // namespace tessel
