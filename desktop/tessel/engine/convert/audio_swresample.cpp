/*
 * Converts decoded audio frames to the descriptor's output format with one libswresample context
 * that is kept between frames. change() checks that the context still fits the frame and the
 * wanted output layout and has setup() rebuild it if not; then it sizes a new AudioFrame, converts
 * into it and records how many samples came out. m_descriptor holds what is wanted, m_outChannel
 * the layout the context was last built for.
 */
#include "desktop/tessel/engine/convert/audio_swresample.h"

#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace tessel {

AudioSwresample::AudioSwresample(const AudioDescriptor& descriptor) : m_descriptor(descriptor) {
    // A failed first set-up is retried by the first frame.
    setup(m_descriptor);
}

AudioSwresample::~AudioSwresample() {
    shutdown();
    av_channel_layout_uninit(&m_outChannel);
}

// swr_free also nulls the pointer, so the destructor may call this again and a later change() sets
// the context up anew.
void AudioSwresample::shutdown() { swr_free(&m_context); }

bool AudioSwresample::setup(const AudioDescriptor& descriptor) {
    const AudioFormat& format = descriptor.audioFormat();
    const AVSampleFormat outFormat = sampleFormat(format);
    const int result = swr_alloc_set_opts2(&m_context, const_cast<AVChannelLayout*>(&descriptor.outChannel()),
                                           outFormat, static_cast<int>(format.sampleRate),
                                           const_cast<AVChannelLayout*>(&descriptor.channel()),
                                           descriptor.sampleFormat(), descriptor.sampleRate(), 0, nullptr);
    // The context is dropped on failure, so a null m_context makes change() try again.
    if (result < 0 || swr_init(m_context) < 0) {
        swr_free(&m_context);
        return false;
    }
    av_channel_layout_copy(&m_outChannel, &descriptor.outChannel());
    return true;
}

std::shared_ptr<MEFrame> AudioSwresample::change(const AVFrame& avframe) {
    // setOutChannel() alters only the descriptor, so a difference from the layout recorded by
    // setup() reveals the request.
    const bool outputChanged = av_channel_layout_compare(&m_outChannel, &m_descriptor.outChannel()) != 0;
    if (!m_context || !m_descriptor.matches(avframe) || outputChanged) {
        // A frame without a rate keeps the stream's.
        AudioDescriptor rebuilt =
            m_descriptor.matches(avframe)
                ? m_descriptor
                : AudioDescriptor(static_cast<AVSampleFormat>(avframe.format),
                                  avframe.sample_rate < 1 ? m_descriptor.sampleRate() : avframe.sample_rate,
                                  avframe.ch_layout, avframe.ch_layout);
        if (!setup(rebuilt)) {
            throw TesselError(TesselErrorCode::auidoSwrInit,
                              {{"outChannel", description(rebuilt.outChannel())},
                               {"inChannel", description(rebuilt.channel())}});
        }
        // Stored only after success, so a failed rebuild leaves the old descriptor in place.
        m_descriptor = rebuilt;
    }
    const AudioFormat& format = m_descriptor.audioFormat();
    // An upper bound that includes samples the resampler still holds from earlier frames.
    const int capacity = swr_get_out_samples(m_context, avframe.nb_samples);
    int lineSize = 0;
    // With alignment 1 lineSize has no padding: 1024 stereo float samples give 4096 bytes per
    // plane when planar, 8192 in one buffer when interleaved.
    if (capacity < 0 || av_samples_get_buffer_size(&lineSize, m_descriptor.outChannel().nb_channels, capacity,
                                                   sampleFormat(format), 1) < 0)
        throw makeError(TesselErrorCode::codecAudioReceiveFrame, capacity < 0 ? capacity : AVERROR(EINVAL));
    auto frame = std::make_shared<AudioFrame>(lineSize, format);
    uint8_t* out[8] = {};
    for (size_t i = 0; i < frame->bufferCount() && i < 8; ++i) out[i] = frame->data(i);
    const int converted = swr_convert(m_context, out, capacity,
                                      const_cast<const uint8_t**>(avframe.extended_data), avframe.nb_samples);
    // A negative count is an error, never a length.
    if (converted < 0) throw makeError(TesselErrorCode::codecAudioReceiveFrame, converted);
    // May be below the capacity, since resampling can hold samples back for the next frame.
    frame->numberOfSamples = static_cast<uint32_t>(converted);
    return frame;
}

}  // namespace tessel
