#pragma once

#include <cstdint>
#include <string>

namespace tessel {

// A four-character code, most significant byte first: fourCC("avc1").
constexpr uint32_t fourCC(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

// The four characters of a code, most significant byte first.
inline std::string fourCCString(uint32_t code) {
    return {static_cast<char>(code >> 24), static_cast<char>((code >> 16) & 0xff),
            static_cast<char>((code >> 8) & 0xff), static_cast<char>(code & 0xff)};
}

}  // namespace tessel
