#pragma once

#include "desktop/tessel/engine/core/audio_output.h"
#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/output/paced_output_thread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tessel {

class OutputRenderSourceDelegate;

// An audio output without a device: a paced clock thread of its own plays one period at a time at the
// real rate, pulling decoded audio from the render source as a device's render callback would and
// reporting the time being heard. Plays headless exactly as a real output, for tests and tools.
class NullAudioOutput final : public AudioOutput {
public:
    // Told, on the clock thread, of every run of samples played: the host time at which its first
    // sample is heard, the frame, and the run's first sample and length within the frame.
    using Observer =
        std::function<void(double hostTime, const AudioFrame& frame, uint32_t offset, uint32_t count)>;

    explicit NullAudioOutput(double periodSeconds = 0.01);
    ~NullAudioOutput() override;
    NullAudioOutput(const NullAudioOutput&) = delete;
    NullAudioOutput& operator=(const NullAudioOutput&) = delete;

    // Not owned: it must outlive the output or be cleared first. Waits for a running tick, so
    // that the previous source is no longer used on return.
    OutputRenderSourceDelegate* renderSource() const override { return m_source.load(); }
    void setRenderSource(OutputRenderSourceDelegate* source) override;
    void setObserver(Observer observer);
    void play() override;
    void pause() override;
    void flush() override;
    // The rate, volume and mute are kept only: nothing is heard, and a rate other than 1 plays
    // through the options' audio filters.
    float playbackRate() const override { return m_playbackRate.load(); }
    void setPlaybackRate(float rate) override;
    float volume() const override { return m_volume.load(); }
    void setVolume(float volume) override { m_volume = volume; }
    bool isMuted() const override { return m_muted.load(); }
    void setIsMuted(bool muted) override { m_muted = muted; }
    void prepare(const AudioFormat&) override {}
    bool isPlaying() const { return m_thread.isPlaying(); }
    // Seconds between taking a sample and hearing the one reported: the period being played.
    double outputLatency() const { return m_thread.interval(); }

private:
    void render(double hostTime);

    std::atomic<OutputRenderSourceDelegate*> m_source{nullptr};
    std::mutex m_sourceMutex;  // held by each tick
    std::atomic<bool> m_flush{false};
    std::atomic<float> m_playbackRate{1};
    std::atomic<float> m_volume{1};
    std::atomic<bool> m_muted{false};
    std::mutex m_mutex;
    Observer m_observer;
    // Used on the clock thread only.
    std::shared_ptr<AudioFrame> m_currentRender;
    uint32_t m_readOffset = 0;
    // Last: stopped first, before anything its ticks use.
    PacedOutputThread m_thread;
};

}  // namespace tessel
