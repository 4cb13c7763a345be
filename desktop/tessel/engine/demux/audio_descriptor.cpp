/*
 * Describes an audio stream's input and derives from it the format that is sent to the output.
 * Construction and setOutChannel() store the layouts and then call derive(), which may replace the
 * output layout and fills m_audioFormat. The derived format is kept, so a later change of the
 * player option shows only after the next derivation. matches() compares a frame with the input
 * side alone.
 */
#include "desktop/tessel/engine/demux/audio_descriptor.h"

#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace tessel {

namespace {

constexpr int32_t kFallbackSampleRate = 48000;
// Every output the engine has plays two channels.
constexpr int kOutputChannels = 2;

// Planar formats are folded into their packed form first, so S16P gives Int16 just as S16 does.
// Types without a case, such as U8, become Float32.
AudioFormat::CommonFormat commonFormat(AVSampleFormat format) {
    switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_S16:
            return AudioFormat::CommonFormat::pcmFormatInt16;
        case AV_SAMPLE_FMT_S32:
            return AudioFormat::CommonFormat::pcmFormatInt32;
        case AV_SAMPLE_FMT_DBL:
            return AudioFormat::CommonFormat::pcmFormatFloat64;
        default:
            return AudioFormat::CommonFormat::pcmFormatFloat32;
    }
}

}  // namespace

AudioDescriptor::AudioDescriptor(AVSampleFormat sampleFormat, int32_t sampleRate,
                                 const AVChannelLayout& channel, const AVChannelLayout& outChannel)
    : m_sampleFormat(sampleFormat), m_sampleRate(sampleRate < 1 ? kFallbackSampleRate : sampleRate) {
    // Copying releases what the target held, which works here because both layouts start zeroed.
    // They must be filled before derive() reads m_outChannel.
    av_channel_layout_copy(&m_channel, &channel);
    av_channel_layout_copy(&m_outChannel, &outChannel);
    derive();
}

AudioDescriptor::AudioDescriptor(const AVFrame& frame)
    : AudioDescriptor(static_cast<AVSampleFormat>(frame.format), frame.sample_rate, frame.ch_layout,
                      frame.ch_layout) {}

AudioDescriptor::~AudioDescriptor() {
    av_channel_layout_uninit(&m_channel);
    av_channel_layout_uninit(&m_outChannel);
}

// The derived format is copied rather than derived again, so the copy keeps it even if the player
// option has changed since.
AudioDescriptor::AudioDescriptor(const AudioDescriptor& other)
    : m_sampleFormat(other.m_sampleFormat),
      m_sampleRate(other.m_sampleRate),
      m_audioFormat(other.m_audioFormat) {
    av_channel_layout_copy(&m_channel, &other.m_channel);
    av_channel_layout_copy(&m_outChannel, &other.m_outChannel);
}

AudioDescriptor& AudioDescriptor::operator=(const AudioDescriptor& other) {
    // Needed because av_channel_layout_copy() clears its target first, which on self-assignment
    // would wipe the source as well.
    if (this == &other) return *this;
    m_sampleFormat = other.m_sampleFormat;
    m_sampleRate = other.m_sampleRate;
    m_audioFormat = other.m_audioFormat;
    av_channel_layout_copy(&m_channel, &other.m_channel);
    av_channel_layout_copy(&m_outChannel, &other.m_outChannel);
    return *this;
}

void AudioDescriptor::setOutChannel(const AVChannelLayout& layout) {
    av_channel_layout_copy(&m_outChannel, &layout);
    derive();
}

// Passes m_outChannel by reference and asks for two channels, so a 5.1 layout stored just before
// is replaced by stereo here.
void AudioDescriptor::derive() {
    m_audioFormat = audioFormat(m_sampleFormat, m_sampleRate, m_outChannel, kOutputChannels);
}

bool AudioDescriptor::matches(const AVFrame& frame) const {
    // Uses the stored rate for a frame that has none, so a missing rate alone does not count as a
    // format change.
    const int32_t rate = frame.sample_rate < 1 ? m_sampleRate : frame.sample_rate;
    return frame.format == m_sampleFormat && rate == m_sampleRate &&
           av_channel_layout_compare(&frame.ch_layout, &m_channel) == 0;
}

AudioFormat AudioDescriptor::audioFormat(AVSampleFormat sampleFormat, int32_t sampleRate,
                                         AVChannelLayout& outChannel, int channelCount) {
    // A layout that already has the right count is kept, even when it is not FFmpeg's default.
    // With a count of 2, a layout of 6 channels is released and becomes stereo.
    if (outChannel.nb_channels != channelCount) {
        av_channel_layout_uninit(&outChannel);
        av_channel_layout_default(&outChannel, channelCount);
    }
    std::optional<uint32_t> tag = layoutTag(outChannel);
    // The count fits but the layout has no tag, so the default layout for that count is tried
    // before falling back to stereo.
    if (!tag) {
        av_channel_layout_uninit(&outChannel);
        av_channel_layout_default(&outChannel, channelCount);
        tag = layoutTag(outChannel);
    }
    if (!tag) {
        av_channel_layout_uninit(&outChannel);
        av_channel_layout_default(&outChannel, kOutputChannels);
    }
    TSLog(LogLevel::debug, [&] { return "[audio] out channelLayout: " + description(outChannel); });

    const std::string player = TSOptions::global().audioPlayerType.get();
    AudioFormat format;
    // Just these two players take the stream's own sample type; with another player, S16 input is
    // still described as Float32.
    format.commonFormat = (player == "AudioRendererPlayer" || player == "AudioUnitPlayer")
                              ? commonFormat(sampleFormat)
                              : AudioFormat::CommonFormat::pcmFormatFloat32;
    // Every audio output plays through the one audio device here, which takes interleaved samples only.
    format.isInterleaved = true;
    format.sampleRate = sampleRate;
    format.channelCount = static_cast<uint32_t>(outChannel.nb_channels);
    // The mask is valid only in native order; in a custom layout the same union holds a pointer,
    // so 0 is given instead.
    format.channelMask = outChannel.order == AV_CHANNEL_ORDER_NATIVE ? outChannel.u.mask : 0;
    return format;
}

}  // namespace tessel
