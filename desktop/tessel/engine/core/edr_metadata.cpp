/*
 * Serialises the HDR metadata structs into fixed-size big-endian byte arrays. Each bytes() call
 * fills a writer of its own, field by field in payload order, and returns the array.
 */
#include "desktop/tessel/engine/core/edr_metadata.h"

namespace tessel {

namespace {
// Writes must add up to exactly N bytes: fewer leave trailing zeros, more would run past the
// array.
template <size_t N>
struct BigEndianWriter {
    std::array<uint8_t, N> out{};
    size_t at = 0;
    void u16(uint16_t value) {
        out[at++] = static_cast<uint8_t>(value >> 8);
        out[at++] = static_cast<uint8_t>(value);
    }
    // The high half goes first, so 0x01020304 is stored as 01 02 03 04.
    void u32(uint32_t value) {
        u16(static_cast<uint16_t>(value >> 16));
        u16(static_cast<uint16_t>(value));
    }
};
}  // namespace

std::array<uint8_t, 24> MasteringDisplayMetadata::bytes() const {
    // Eight 16-bit fields and two 32-bit ones fill it: 8 * 2 + 2 * 4 = 24.
    BigEndianWriter<24> writer;
    for (uint16_t value :
         {display_primaries_r_x, display_primaries_r_y, display_primaries_g_x, display_primaries_g_y,
          display_primaries_b_x, display_primaries_b_y, white_point_x, white_point_y})
        writer.u16(value);
    writer.u32(minLuminance);
    writer.u32(maxLuminance);
    return writer.out;
}

std::array<uint8_t, 4> ContentLightMetadata::bytes() const {
    BigEndianWriter<4> writer;
    writer.u16(MaxCLL);
    writer.u16(MaxFALL);
    return writer.out;
}

std::array<uint8_t, 8> AmbientViewingEnvironment::bytes() const {
    BigEndianWriter<8> writer;
    writer.u32(ambient_illuminance);
    writer.u16(ambient_light_x);
    writer.u16(ambient_light_y);
    return writer.out;
}

}  // namespace tessel
