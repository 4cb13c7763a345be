#pragma once

#include "desktop/tessel/engine/core/audio_format.h"
#include "desktop/tessel/engine/core/object_queue_item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tessel {

// Decoded audio in the output format: one buffer for interleaved samples, else one per channel,
// each of a fixed size allocated once.
class AudioFrame : public MEFrame {
public:
    AudioFrame(int dataSize, AudioFormat audioFormat);
    // Joins consecutive frames: timing and format of the first, sizes and counts summed, each
    // buffer the frames' bytes one after the other.
    explicit AudioFrame(const std::vector<std::shared_ptr<AudioFrame>>& array);

    int dataSize() const { return m_dataSize; }
    const AudioFormat& audioFormat() const { return m_audioFormat; }
    size_t bufferCount() const { return m_data.size(); }
    uint8_t* data(size_t buffer) { return m_data.at(buffer).get(); }
    const uint8_t* data(size_t buffer) const { return m_data.at(buffer).get(); }

    // Samples per channel held.
    uint32_t numberOfSamples = 0;

    // Every buffer as floats in -1...1 (integer samples scaled, other formats read as floats).
    std::vector<std::vector<float>> toFloat() const;

private:
    void allocate();

    int m_dataSize;
    AudioFormat m_audioFormat;
    std::vector<std::unique_ptr<uint8_t[]>> m_data;
};

}  // namespace tessel
