/*
 * Holds decoded audio as one byte buffer per format buffer, merges several frames into one and
 * converts samples to float. The data size counts the bytes of each single buffer, not their
 * total, and must be final before the buffers are allocated.
 */
#include "desktop/tessel/engine/decode/audio_frame.h"

#include <algorithm>
#include <cstring>

namespace tessel {

AudioFrame::AudioFrame(int dataSize, AudioFormat audioFormat)
    : m_dataSize(std::max(dataSize, 0)), m_audioFormat(audioFormat) {
    allocate();
}

// Format, timebase, timestamp and position come from the first frame, so the frames should be
// consecutive and share its format. An empty list leaves no buffers, and toFloat then returns an
// empty result.
AudioFrame::AudioFrame(const std::vector<std::shared_ptr<AudioFrame>>& array) : m_dataSize(0) {
    if (array.empty()) return;
    const AudioFrame& first = *array.front();
    m_audioFormat = first.m_audioFormat;
    setTimebase(first.timebase());
    timestamp = first.timestamp;
    position = first.position;
    for (const auto& frame : array) {
        m_dataSize += frame->m_dataSize;
        duration += frame->duration;
        size += frame->size;
        numberOfSamples += frame->numberOfSamples;
    }
    allocate();
    for (size_t buffer = 0; buffer < m_data.size(); ++buffer) {
        uint8_t* out = m_data[buffer].get();
        for (const auto& frame : array) {
            if (buffer < frame->m_data.size() && frame->m_dataSize > 0)
                std::memcpy(out, frame->m_data[buffer].get(), static_cast<size_t>(frame->m_dataSize));
            // Advances even when nothing was copied, which keeps later frames at the same offset
            // in every buffer. With frames of 4096 and 2048 bytes, each buffer holds 6144 and the
            // second frame starts at 4096.
            out += frame->m_dataSize;
        }
    }
}

void AudioFrame::allocate() {
    const uint32_t buffers = m_audioFormat.bufferCount();
    m_data.reserve(buffers);
    for (uint32_t i = 0; i < buffers; ++i) m_data.emplace_back(new uint8_t[static_cast<size_t>(m_dataSize)]);
}

std::vector<std::vector<float>> AudioFrame::toFloat() const {
    std::vector<std::vector<float>> result;
    result.reserve(m_data.size());
    const size_t bytes = static_cast<size_t>(m_dataSize);
    for (const auto& buffer : m_data) {
        if (!buffer) continue;
        std::vector<float> samples;
        switch (m_audioFormat.commonFormat) {
            case AudioFormat::CommonFormat::pcmFormatInt32: {
                samples.resize(bytes / 4);
                for (size_t i = 0; i < samples.size(); ++i) {
                    int32_t value;
                    std::memcpy(&value, buffer.get() + i * 4, 4);
                    // Scaling in double keeps the full 32-bit value until the final rounding to
                    // float.
                    samples[i] = std::clamp(static_cast<float>(value * (1.0 / 2147483648.0)), -1.0f, 1.0f);
                }
                break;
            }
            case AudioFormat::CommonFormat::pcmFormatInt16: {
                samples.resize(bytes / 2);
                for (size_t i = 0; i < samples.size(); ++i) {
                    int16_t value;
                    std::memcpy(&value, buffer.get() + i * 2, 2);
                    // Dividing by 32767 maps the largest sample to exactly 1.0; -32768 would give
                    // about -1.00003, so the clamp brings it to -1.0.
                    samples[i] = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
                }
                break;
            }
            default:
                // Other formats are copied bit for bit as 32-bit floats, without clamping.
                samples.resize(bytes / 4);
                if (!samples.empty()) std::memcpy(samples.data(), buffer.get(), samples.size() * 4);
                break;
        }
        result.push_back(std::move(samples));
    }
    return result;
}

}  // namespace tessel
