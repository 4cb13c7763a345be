#pragma once

#include <cstdint>
#include <string>

namespace tessel {

// The layout of PCM audio as the engine's outputs take it.
struct AudioFormat {
    enum class CommonFormat {
        otherFormat,
        pcmFormatFloat32,
        pcmFormatFloat64,
        pcmFormatInt16,
        pcmFormatInt32
    };

    CommonFormat commonFormat = CommonFormat::pcmFormatFloat32;
    double sampleRate = 48000;
    uint32_t channelCount = 2;
    bool isInterleaved = false;
    uint64_t channelMask = 0x3;  // FFmpeg channel bits; 0 when the order is not a mask

    bool operator==(const AudioFormat&) const = default;

    // Bytes of one sample frame of one buffer (all channels when interleaved).
    uint32_t sampleSize() const;
    // The number of data buffers a frame of this format has: one, or one per channel.
    uint32_t bufferCount() const { return isInterleaved ? 1 : channelCount; }
    std::string description() const;
};

}  // namespace tessel
