#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace tessel {

// Surround layout tags (layout number × 65536 + channel count) paired with FFmpeg channel
// masks. The order matters: a lookup takes the first pair whose mask matches.
using LayoutMapEntry = std::pair<uint32_t, uint64_t>;
const std::array<LayoutMapEntry, 24>& layoutMapTuple();

}  // namespace tessel
