#pragma once

#include <cstdint>

namespace tessel {

// A four-character code, most significant byte first: fourCC("avc1").
constexpr uint32_t fourCC(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

// Its text: fourCharString of the subtitle text core, which the engine shares.

}  // namespace tessel
