/*
 * Consumes audio in real time without a device. Each tick of the clock thread applies a pending
 * flush, pulls one period of samples from the source, tells the observer of each run, and reports
 * the media time. The setters only leave values for the next tick, except that changing the source
 * waits for a running one.
 */
#include "desktop/tessel/engine/output/null_audio_output.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"

#include <algorithm>

namespace tessel {

namespace {
constexpr double kDefaultSampleRate = 48000;

}  // namespace

NullAudioOutput::NullAudioOutput(double periodSeconds)
    : m_thread("Tessel_audio_out", periodSeconds, [this](double hostTime) { render(hostTime); }) {}

NullAudioOutput::~NullAudioOutput() = default;

void NullAudioOutput::setRenderSource(OutputRenderSourceDelegate* source) {
    std::lock_guard lock(m_sourceMutex);
    m_source = source;
}

void NullAudioOutput::setObserver(Observer observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void NullAudioOutput::play() { m_thread.play(); }

void NullAudioOutput::pause() { m_thread.pause(); }

// Only a flag, because the current frame belongs to the clock thread, which drops it at its next
// tick.
void NullAudioOutput::flush() { m_flush = true; }

void NullAudioOutput::setPlaybackRate(float rate) { m_playbackRate = clampedRate(rate); }

void NullAudioOutput::render(double hostTime) {
    std::lock_guard sourceLock(m_sourceMutex);
    OutputRenderSourceDelegate* source = m_source.load();
    if (m_flush.exchange(false)) {
        m_currentRender.reset();
        m_readOffset = 0;
    }
    if (!source) return;
    const double period = m_thread.interval();
    // The current frame sets the rate for the whole tick; without one the default applies.
    const double sampleRate =
        m_currentRender ? m_currentRender->audioFormat().sampleRate : kDefaultSampleRate;
    // Rounded to the nearest sample: 44100 Hz and 0.01 s give 441.
    const auto wanted = static_cast<uint32_t>(sampleRate * period + 0.5);
    Observer observer;
    {
        // Copied so that the observer runs without m_mutex and may itself call setObserver.
        std::lock_guard lock(m_mutex);
        observer = m_observer;
    }
    uint32_t remaining = wanted;
    while (remaining > 0) {
        if (!m_currentRender) {
            m_currentRender = source->getAudioOutputRender();
            if (!m_currentRender) {
                m_readOffset = 0;
                break;
            }
        }
        const uint32_t left =
            m_currentRender->numberOfSamples - std::min(m_readOffset, m_currentRender->numberOfSamples);
        if (left == 0) {
            m_currentRender.reset();
            m_readOffset = 0;
            continue;
        }
        // A run ends with the period or the frame. At 48000 Hz, a second run after 240 samples is
        // reported 5 ms after hostTime.
        const uint32_t count = std::min(remaining, left);
        if (observer)
            observer(hostTime + (wanted - remaining) / sampleRate, *m_currentRender, m_readOffset, count);
        remaining -= count;
        m_readOffset += count;
    }
    if (!m_currentRender || m_currentRender->numberOfSamples == 0) return;
    // The time of the next sample to take; it is heard one period from now.
    const AudioFrame& frame = *m_currentRender;
    // Interpolates by the samples taken; a frame just used up is still current and gives its end
    // time.
    const int64_t position = frame.timestamp + frame.duration * m_readOffset / frame.numberOfSamples;
    if (position <= 0) return;
    const Timebase timebase = frame.timebase();
    // A period of host time holds rate times as many media seconds.
    const MediaTime time = MediaTime{position * timebase.num, timebase.den} -
                           MediaTime::fromSeconds(period * m_playbackRate, timebase.den);
    source->setAudio(time, frame.position);
}

}  // namespace tessel
