#pragma once

#include "desktop/tessel/engine/core/audio_output.h"
#include "desktop/tessel/engine/decode/audio_frame.h"

#include <QObject>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tessel {

// The audio output on an SDL audio device. SDL's pull callback copies decoded frames from the
// render source into the device buffer and then reports the media time about to be heard, less
// the device buffer's latency, as the audio clock. The device takes interleaved samples only, and
// speed changes are made by the options' audio filters (the device cannot change speed). Without a
// usable device (no sound card, no driver) a paced thread of the output stands in for the device,
// so that the audio clock still runs at the real rate. The device is opened, started, paused and
// closed on the SDL audio thread, in the order asked for: nothing here waits for it.
class AudioEnginePlayer final : public QObject, public AudioOutput {
public:
    AudioEnginePlayer();
    // Silences the device at once (waiting for a running callback) and leaves its closing to the
    // SDL audio thread.
    ~AudioEnginePlayer() override;
    AudioEnginePlayer(const AudioEnginePlayer&) = delete;
    AudioEnginePlayer& operator=(const AudioEnginePlayer&) = delete;

    OutputRenderSourceDelegate* renderSource() const override { return m_source.load(); }
    // Waits for a running callback, so that the previous source is no longer used on return.
    void setRenderSource(OutputRenderSourceDelegate* source) override;
    void pause() override;
    void flush() override;
    void play() override;
    float playbackRate() const override { return m_playbackRate.load(); }
    void setPlaybackRate(float rate) override;
    // Scales the samples; 1 before the first preparation.
    float volume() const override { return m_volume.load(); }
    void setVolume(float volume) override { m_volume = volume; }
    bool isMuted() const override { return m_muted.load(); }
    void setIsMuted(bool muted) override { m_muted = muted; }
    // Opens the device for this format (closing the one of another format) and keeps it running
    // when it was; the device of another format is silent from now on.
    void prepare(const AudioFormat& audioFormat) override;

    // Seconds of audio between a callback's copy and its first sample being heard, as far as SDL
    // tells: the device buffer the callback fills (the period SDL obtained), which plays out
    // before the next one. SDL 2 reports neither samples it keeps beyond that buffer nor a sound
    // server's own latency, so those are not counted.
    double outputLatency() const;
    // True while an SDL device is open (false before preparation and on the stand-in thread); the
    // SDL audio thread opens it after `prepare`.
    bool hasDevice() const;
    std::optional<AudioFormat> preparedFormat() const;

    // What the render cycles cost, for measurement: how many ran, how many fell short of audio
    // while a source was set (underruns, with the start and the end of the media), and the
    // durations of the latest ones in nanoseconds.
    struct CycleStatistics {
        uint64_t cycles = 0;
        uint64_t underruns = 0;
        std::vector<uint32_t> durations;
    };
    CycleStatistics cycleStatistics() const;

    // One render cycle: fills `bytes` bytes of the device's interleaved buffer with `numberOfFrames`
    // sample frames taken from the render source, the rest with silence, then reports the time.
    // Runs on the device's thread; never waits (a cycle that meets a flush or a preparation is
    // silent). A device's cycle names the preparation it was opened for: one of an earlier
    // preparation is silent.
    void renderCycle(uint8_t* buffer, uint32_t bytes, uint32_t numberOfFrames,
                     std::optional<uint64_t> preparation = std::nullopt);

    // How many SDL devices of all outputs are open now, as the SDL audio thread last left them.
    static int openDevices();

private:
    struct Device;
    // The copy itself, giving the bytes written; true when a frame of another format ended the cycle.
    bool audioPlayerShouldInputData(uint8_t* buffer, uint32_t numberOfFrames, uint32_t& copied);
    void audioPlayerDidRenderSample();
    void applyVolume(uint8_t* buffer, uint32_t bytes) const;
    void setDevicePlaying(bool playing);
    static void sdlCallback(void* userdata, uint8_t* stream, int length);

    std::atomic<OutputRenderSourceDelegate*> m_source{nullptr};
    std::atomic<float> m_playbackRate{1};
    std::atomic<float> m_volume{1};
    std::atomic<bool> m_muted{false};
    // Counts the preparations: a device opened for an earlier one is silent.
    std::atomic<uint64_t> m_formatGeneration{0};
    // Shared with the device's callback and the SDL audio thread, which closes the device after
    // this output is gone.
    std::shared_ptr<Device> m_device;

    // The render state: the callback takes it with a try-lock, the main thread (flush,
    // preparation, a new source) with a lock held only for the change.
    mutable std::mutex m_renderMutex;
    std::optional<AudioFormat> m_sourceNodeAudioFormat;
    uint32_t m_sampleSize = 4;
    std::shared_ptr<AudioFrame> m_currentRender;
    uint32_t m_currentRenderReadOffset = 0;

    // The durations of the latest cycles, by cycle number.
    static constexpr size_t kTimedCycles = 4096;
    std::array<std::atomic<uint32_t>, kTimedCycles> m_cycleNanoseconds{};
    std::atomic<uint64_t> m_cycles{0};
    std::atomic<uint64_t> m_underruns{0};
};

}  // namespace tessel
