#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tessel {

// HDR mastering display colour volume; fields as in the HDR metadata payload.
struct MasteringDisplayMetadata {
    uint16_t display_primaries_r_x = 0;
    uint16_t display_primaries_r_y = 0;
    uint16_t display_primaries_g_x = 0;
    uint16_t display_primaries_g_y = 0;
    uint16_t display_primaries_b_x = 0;
    uint16_t display_primaries_b_y = 0;
    uint16_t white_point_x = 0;
    uint16_t white_point_y = 0;
    uint32_t minLuminance = 0;
    uint32_t maxLuminance = 0;

    bool operator==(const MasteringDisplayMetadata&) const = default;
    // The 24 payload bytes, every field big-endian.
    std::array<uint8_t, 24> bytes() const;
};

struct ContentLightMetadata {
    uint16_t MaxCLL = 0;
    uint16_t MaxFALL = 0;

    bool operator==(const ContentLightMetadata&) const = default;
    std::array<uint8_t, 4> bytes() const;
};

struct AmbientViewingEnvironment {
    uint32_t ambient_illuminance = 0;
    uint16_t ambient_light_x = 0;
    uint16_t ambient_light_y = 0;

    bool operator==(const AmbientViewingEnvironment&) const = default;
    std::array<uint8_t, 8> bytes() const;
};

// HDR metadata of one decoded picture.
struct EDRMetaData {
    std::optional<MasteringDisplayMetadata> displayData;
    std::optional<ContentLightMetadata> contentData;
    std::optional<AmbientViewingEnvironment> ambientViewingEnvironment;

    bool operator==(const EDRMetaData&) const = default;
};

// The HDR description a display surface takes for a picture.
struct HDRDisplayMetadata {
    enum class Kind { hdr10, hlg };
    Kind kind = Kind::hdr10;
    std::optional<std::array<uint8_t, 24>> displayInfo;
    std::optional<std::array<uint8_t, 4>> contentInfo;
    std::optional<std::array<uint8_t, 8>> ambientViewingEnvironment;
    std::optional<float> minLuminance;
    std::optional<float> maxLuminance;
    float opticalOutputScale = 0;

    bool operator==(const HDRDisplayMetadata&) const = default;
};

}  // namespace tessel
