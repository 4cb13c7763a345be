#pragma once

#include "desktop/tessel/engine/core/audio_format.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct AVFrame;

namespace tessel {

// The input of an audio stream (sample format, rate, layout) and the one output format the chosen
// audio output plays. Owns its channel layouts.
class AudioDescriptor {
public:
    // A rate below 1 is taken as 48000 Hz.
    AudioDescriptor(AVSampleFormat sampleFormat, int32_t sampleRate, const AVChannelLayout& channel,
                    const AVChannelLayout& outChannel);
    // The input description of a decoded frame; its output layout is the frame's layout.
    explicit AudioDescriptor(const AVFrame& frame);
    ~AudioDescriptor();
    AudioDescriptor(const AudioDescriptor& other);
    AudioDescriptor& operator=(const AudioDescriptor& other);

    AVSampleFormat sampleFormat() const { return m_sampleFormat; }
    int32_t sampleRate() const { return m_sampleRate; }
    const AVChannelLayout& channel() const { return m_channel; }
    const AVChannelLayout& outChannel() const { return m_outChannel; }
    const AudioFormat& audioFormat() const { return m_audioFormat; }
    int32_t channelCount() const { return m_channel.nb_channels; }

    // Replaces the output layout (the output's channel count changed) and derives the format again.
    void setOutChannel(const AVChannelLayout& layout);

    // Whether a frame has this input format, rate and layout (a frame rate of 0 counts as the
    // stream's rate).
    bool matches(const AVFrame& frame) const;

    // The output format for these inputs: `channelCount` channels (the layout is widened or
    // narrowed to FFmpeg's default for that count, stereo as the last resort) in the sample type
    // and interleaving the selected audio output takes. `outChannel` is updated to the layout used.
    static AudioFormat audioFormat(AVSampleFormat sampleFormat, int32_t sampleRate,
                                   AVChannelLayout& outChannel, int channelCount);

private:
    void derive();

    AVSampleFormat m_sampleFormat;
    int32_t m_sampleRate;
    AVChannelLayout m_channel{};
    AVChannelLayout m_outChannel{};
    AudioFormat m_audioFormat;
};

}  // namespace tessel
