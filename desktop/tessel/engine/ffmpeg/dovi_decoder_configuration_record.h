#pragma once

#include <cstdint>

namespace tessel {

// FFmpeg's Dolby Vision configuration record of a stream.
struct DOVIDecoderConfigurationRecord {
    uint8_t dv_version_major = 0;
    uint8_t dv_version_minor = 0;
    uint8_t dv_profile = 0;
    uint8_t dv_level = 0;
    uint8_t rpu_present_flag = 0;
    uint8_t el_present_flag = 0;
    uint8_t bl_present_flag = 0;
    uint8_t dv_bl_signal_compatibility_id = 0;

    bool operator==(const DOVIDecoderConfigurationRecord&) const = default;
};

}  // namespace tessel
