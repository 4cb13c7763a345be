/*
 * Derives a byte size and a one-line text from the fields of an `AudioFormat`, reading nothing but
 * the format itself.
 */
#include "desktop/tessel/engine/core/audio_format.h"

namespace tessel {

uint32_t AudioFormat::sampleSize() const {
    const uint32_t n = channelCount;
    switch (commonFormat) {
        case CommonFormat::pcmFormatFloat32:
        case CommonFormat::pcmFormatInt32:
            // Interleaved stereo gives 4 * 2 = 8 bytes in its one buffer; planar stereo gives 4 in
            // each of its two, so a frame takes 8 bytes in total either way.
            return isInterleaved ? 4 * n : 4;
        case CommonFormat::pcmFormatFloat64:
            return isInterleaved ? 8 * n : 8;
        case CommonFormat::pcmFormatInt16:
            return isInterleaved ? 2 * n : 2;
        case CommonFormat::otherFormat:
            return 4 * n;
    }
    // Reached only by a value outside the enumerators.
    return 4 * n;
}

std::string AudioFormat::description() const {
    const char* format = "other";
    switch (commonFormat) {
        case CommonFormat::pcmFormatFloat32:
            format = "float32";
            break;
        case CommonFormat::pcmFormatFloat64:
            format = "float64";
            break;
        case CommonFormat::pcmFormatInt16:
            format = "int16";
            break;
        case CommonFormat::pcmFormatInt32:
            format = "int32";
            break;
        case CommonFormat::otherFormat:
            break;
    }
    // The cast drops a fraction of the rate, and the mask prints in decimal.
    return std::string(format) + ", " + std::to_string(static_cast<int64_t>(sampleRate)) + " Hz, " +
           std::to_string(channelCount) + " ch, " + (isInterleaved ? "interleaved" : "planar") + ", mask " +
           std::to_string(channelMask);
}

}  // namespace tessel
