#pragma once

#include "desktop/tessel/engine/demux/audio_descriptor.h"
#include "desktop/tessel/engine/decode/frame_change.h"

struct SwrContext;

namespace tessel {

// Converts decoded audio with libswresample into the one format the audio output plays. The
// context is rebuilt when a frame's format, rate or layout differs from the descriptor, or when
// the output layout was changed.
class AudioSwresample final : public FrameChange {
public:
    explicit AudioSwresample(const AudioDescriptor& descriptor);
    ~AudioSwresample() override;
    AudioSwresample(const AudioSwresample&) = delete;
    AudioSwresample& operator=(const AudioSwresample&) = delete;

    // An `AudioFrame` of the converted samples. Throws a TesselError (auidoSwrInit) when no
    // context can be set up, and (codecAudioReceiveFrame) when the conversion fails.
    std::shared_ptr<MEFrame> change(const AVFrame& avframe) override;
    void shutdown() override;

    const AudioDescriptor& descriptor() const { return m_descriptor; }
    // The output layout changed (the output's channel count): the next frame rebuilds.
    void setOutChannel(const AVChannelLayout& layout) { m_descriptor.setOutChannel(layout); }

private:
    bool setup(const AudioDescriptor& descriptor);

    AudioDescriptor m_descriptor;
    SwrContext* m_context = nullptr;
    AVChannelLayout m_outChannel{};
};

}  // namespace tessel
