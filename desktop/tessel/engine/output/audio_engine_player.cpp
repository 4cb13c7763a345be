/*
 * Plays the render source's audio through SDL's pull callback, or through a paced thread when no
 * device opens. Opening, starting, pausing and closing are posted to the SDL audio thread with a
 * shared hold on Device, which can therefore outlive the output. A cycle goes from sdlCallback or
 * the paced thread through Device::cycle into renderCycle, which copies frames, applies the volume
 * and reports the clock. It takes ownerMutex first and then only tries m_renderMutex. A frame in a
 * new format ends the copy and leads back to prepare, whose generation number silences the device
 * still running in the old format.
 */
#include "desktop/tessel/engine/output/audio_engine_player.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/output/paced_output_thread.h"
#include "desktop/tessel/engine/output/sdl_audio_thread.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

namespace tessel {

namespace {
// About 20 ms at 48 kHz: short enough for prompt pauses and seeks, long enough not to underrun.
constexpr uint16_t kDeviceFrames = 1024;

// The device's sample format for interleaved frames of `format`, 0 for none it takes.
SDL_AudioFormat sdlFormat(const AudioFormat& format) {
    if (!format.isInterleaved) return 0;
    switch (format.commonFormat) {
        case AudioFormat::CommonFormat::pcmFormatFloat32:
            return AUDIO_F32SYS;
        case AudioFormat::CommonFormat::pcmFormatInt16:
            return AUDIO_S16SYS;
        case AudioFormat::CommonFormat::pcmFormatInt32:
            return AUDIO_S32SYS;
        default:
            return 0;
    }
}

// The SDL devices open now, as the SDL audio thread leaves them.
std::atomic<int> openSdlDevices{0};

void logNoDevice(const std::string& reason) {
    TSLog(LogLevel::warning,
          [&] { return "[audio] no audio device (" + reason + "): the audio plays without sound"; });
}

}  // namespace

struct AudioEnginePlayer::Device {
    // The output whose frames the cycles play; none once it is gone, and the cycles are silent.
    std::mutex ownerMutex;
    AudioEnginePlayer* owner = nullptr;
    std::atomic<double> latency{0};
    std::atomic<bool> open{false};
    // The preparation the device was opened for: a later one silences it.
    std::atomic<uint64_t> preparation{0};

    // The SDL audio thread's alone.
    bool sdlReady = false;
    bool warnedNoDevice = false;
    // Kept even while nothing is open, so that a device opened later starts in the state last
    // asked for.
    bool playing = false;
    // 0 stands for no open device.
    uint32_t id = 0;
    std::vector<uint8_t> fallbackBuffer;
    std::unique_ptr<PacedOutputThread> fallback;

    // One cycle of the device or of its stand-in.
    void cycle(uint8_t* buffer, uint32_t bytes) {
        // Held for the whole cycle, so the destructor cannot finish while the owner's members are
        // in use.
        std::lock_guard lock(ownerMutex);
        if (!owner) {
            std::memset(buffer, 0, bytes);
            return;
        }
        // At least 1, to keep the division defined. A buffer of 8192 bytes with 8 bytes per sample
        // frame asks for 1024 frames.
        const uint32_t sampleSize = std::max<uint32_t>(owner->m_sampleSize, 1);
        owner->renderCycle(buffer, bytes, bytes / sampleSize, preparation.load());
    }

    void openFor(const AudioFormat& format, uint32_t sampleSize, uint64_t wanted) {
        close();
        // Set only after close: until then the old device's cycles must carry their old number, or
        // renderCycle would take them for the new format.
        preparation = wanted;
        const auto rate = static_cast<int>(format.sampleRate);
        const SDL_AudioFormat deviceFormat = sdlFormat(format);
        if (sdlReady && deviceFormat != 0) {
            SDL_AudioSpec spec{};
            spec.freq = rate;
            spec.format = deviceFormat;
            // SDL holds the channel count in 8 bits; without the cap 256 would wrap to 0.
            spec.channels = static_cast<uint8_t>(std::min<uint32_t>(format.channelCount, 255));
            spec.samples = kDeviceFrames;
            spec.callback = &AudioEnginePlayer::sdlCallback;
            spec.userdata = this;
            SDL_AudioSpec obtained{};
            // SDL converts from the frames' format to whatever the device takes.
            id = SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
            if (id != 0) {
                ++openSdlDevices;
                // The obtained values count, not the requested ones: 1024 frames at 48000 Hz give
                // about 0.0213 s.
                latency = static_cast<double>(obtained.samples) / obtained.freq;
                open = true;
                TSLog(LogLevel::info, [&] {
                    return "[audio] new device: " + std::to_string(obtained.freq) + " Hz, " +
                           std::to_string(obtained.channels) + " channels, " +
                           std::to_string(obtained.samples) + " frames of buffer";
                });
                // SDL opens a device paused, so a playing state set earlier has to be applied now.
                applyPlaying();
                return;
            }
        }
        if (!std::exchange(warnedNoDevice, true)) logNoDevice(sdlReady ? SDL_GetError() : "no audio driver");
        fallbackBuffer.assign(static_cast<size_t>(kDeviceFrames) * std::max<uint32_t>(sampleSize, 1), 0);
        const double period = static_cast<double>(kDeviceFrames) / std::max(rate, 1);
        latency = period;
        // The thread fills a buffer nobody hears; its cycles exist to consume frames and advance
        // the audio clock. Capturing this is sound because the thread belongs to Device and close
        // ends it.
        fallback = std::make_unique<PacedOutputThread>("Tessel_audio_out", period, [this](double) {
            cycle(fallbackBuffer.data(), static_cast<uint32_t>(fallbackBuffer.size()));
        });
        applyPlaying();
    }

    void applyPlaying() {
        if (id != 0) SDL_PauseAudioDevice(id, playing ? 0 : 1);
        if (fallback) playing ? fallback->play() : fallback->pause();
    }

    // Waits for the device to play out what it holds, and for a running cycle.
    void close() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
            id = 0;
            open = false;
            --openSdlDevices;
        }
        fallback.reset();
    }
};

AudioEnginePlayer::AudioEnginePlayer() : m_device(std::make_shared<Device>()) {
    m_device->owner = this;
    // The lambda's copy of the pointer keeps Device alive until the task has run, even if the
    // output is destroyed first.
    SdlAudioThread::shared().post([device = m_device] {
        device->sdlReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!device->sdlReady)
            TSLog(LogLevel::warning,
                  [] { return std::string("[audio] no audio driver: ") + SDL_GetError(); });
    });
}

AudioEnginePlayer::~AudioEnginePlayer() {
    {
        // A running cycle ends first; the later ones are silent.
        std::lock_guard lock(m_device->ownerMutex);
        m_device->owner = nullptr;
    }
    // Posted after all the output's other tasks, so no later one can reopen the device. The device
    // closes before its subsystem is released, and the release matches only an initialisation that
    // succeeded, because SDL counts them.
    SdlAudioThread::shared().post([device = std::move(m_device)] {
        device->close();
        if (device->sdlReady) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
}

int AudioEnginePlayer::openDevices() { return openSdlDevices.load(); }

double AudioEnginePlayer::outputLatency() const { return m_device->latency.load(); }

bool AudioEnginePlayer::hasDevice() const { return m_device->open.load(); }

void AudioEnginePlayer::setRenderSource(OutputRenderSourceDelegate* source) {
    // Waits for a running cycle, then drops the old source's partly played frame so that none of
    // it is heard after the change.
    std::lock_guard lock(m_renderMutex);
    m_source = source;
    m_currentRender.reset();
    m_currentRenderReadOffset = 0;
}

void AudioEnginePlayer::play() { setDevicePlaying(true); }

void AudioEnginePlayer::pause() { setDevicePlaying(false); }

void AudioEnginePlayer::setDevicePlaying(bool playing) {
    SdlAudioThread::shared().post([device = m_device, playing] {
        device->playing = playing;
        device->applyPlaying();
    });
}

void AudioEnginePlayer::flush() {
    std::lock_guard lock(m_renderMutex);
    m_currentRender.reset();
    m_currentRenderReadOffset = 0;
}

// The rate does not alter the device's speed; it only scales the latency subtracted in
// audioPlayerDidRenderSample.
void AudioEnginePlayer::setPlaybackRate(float rate) { m_playbackRate = clampedRate(rate); }

std::optional<AudioFormat> AudioEnginePlayer::preparedFormat() const {
    std::lock_guard lock(m_renderMutex);
    return m_sourceNodeAudioFormat;
}

void AudioEnginePlayer::prepare(const AudioFormat& audioFormat) {
    // Cycles can ask for the same new format more than once; the repeats end here and do not
    // reopen the device.
    if (preparedFormat() == audioFormat) return;
    TSLog(LogLevel::info, [&] { return "[audio] outputFormat AudioFormat: " + audioFormat.description(); });
    uint32_t sampleSize = 0;
    uint64_t preparation = 0;
    {
        // Format, sample size and generation change together under the lock, so a cycle that gets
        // the lock never sees a mixture of two preparations.
        std::lock_guard lock(m_renderMutex);
        m_sourceNodeAudioFormat = audioFormat;
        m_sampleSize = sampleSize = audioFormat.sampleSize();
        preparation = ++m_formatGeneration;
    }
    // The device keeps its playing state: the thread has it from the last play or pause.
    SdlAudioThread::shared().post([device = m_device, audioFormat, sampleSize, preparation] {
        device->openFor(audioFormat, sampleSize, preparation);
    });
}

void AudioEnginePlayer::sdlCallback(void* userdata, uint8_t* stream, int length) {
    // A negative length would become a huge unsigned size, so it counts as 0.
    static_cast<Device*>(userdata)->cycle(stream, static_cast<uint32_t>(std::max(length, 0)));
}

AudioEnginePlayer::CycleStatistics AudioEnginePlayer::cycleStatistics() const {
    CycleStatistics statistics;
    statistics.cycles = m_cycles.load();
    statistics.underruns = m_underruns.load();
    // Until the ring has filled, only the slots used so far are read. Afterwards the order is by
    // slot, not by age: after 5000 cycles, slots 0 to 903 hold cycles 4096 to 4999 and the rest
    // hold older ones.
    const size_t timed = static_cast<size_t>(std::min<uint64_t>(statistics.cycles, kTimedCycles));
    for (size_t i = 0; i < timed; ++i) statistics.durations.push_back(m_cycleNanoseconds[i].load());
    return statistics;
}

void AudioEnginePlayer::renderCycle(uint8_t* buffer, uint32_t bytes, uint32_t numberOfFrames,
                                    std::optional<uint64_t> preparation) {
    const auto started = std::chrono::steady_clock::now();
    const uint64_t cycle = m_cycles++;
    // Records the duration on each way out, since the destructor runs at the early returns too.
    struct Timing {
        AudioEnginePlayer& output;
        std::chrono::steady_clock::time_point started;
        uint64_t cycle;
        ~Timing() {
            const auto spent = std::chrono::steady_clock::now() - started;
            output.m_cycleNanoseconds[cycle % kTimedCycles] =
                static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
        }
    } timing{*this, started, cycle};
    // Waiting here would hold up the device's thread. A cycle that fails to get the lock is silent
    // and adds no underrun.
    std::unique_lock lock(m_renderMutex, std::try_to_lock);
    // A device of an earlier preparation takes another format: it plays silence until it closes.
    if (!lock.owns_lock() || (preparation && *preparation != m_formatGeneration.load())) {
        std::memset(buffer, 0, bytes);
        return;
    }
    // Limits the copy to whole frames that fit, so copied stays within bytes and the length of the
    // silence below cannot wrap.
    numberOfFrames = std::min(numberOfFrames, bytes / std::max<uint32_t>(m_sampleSize, 1));
    uint32_t copied = 0;
    // Whatever was not filled is silence, also when the cycle ended early.
    const bool formatChanged = audioPlayerShouldInputData(buffer, numberOfFrames, copied);
    // A cycle cut short by a format change counts as well, because this comes before that check.
    if (copied < bytes && m_source.load()) ++m_underruns;
    std::memset(buffer + copied, 0, bytes - copied);
    applyVolume(buffer, copied);
    if (formatChanged) {
        // Copied while the lock is held, as a flush may drop the frame right after. The frame
        // itself stays current and is the first one played once the new format is prepared.
        // prepare takes m_renderMutex itself, so the lock is released before the request.
        const AudioFormat format = m_currentRender->audioFormat();
        lock.unlock();
        runOnMainThread(this, [this, format] { prepare(format); });
        return;
    }
    audioPlayerDidRenderSample();
}

// Fills the buffer from as many frames as it takes. With 1024 wanted and 600 left in the current
// frame, it copies 600, drops that frame, and takes 424 from the next, leaving the read offset at
// 424. A frame used up exactly at the end of a cycle stays current, so that its end time can still
// be reported; the next cycle drops it.
bool AudioEnginePlayer::audioPlayerShouldInputData(uint8_t* buffer, uint32_t numberOfFrames,
                                                   uint32_t& copied) {
    OutputRenderSourceDelegate* source = m_source.load();
    uint32_t remaining = numberOfFrames;
    uint32_t writeOffset = 0;
    while (remaining > 0) {
        if (!m_currentRender) {
            if (source) m_currentRender = source->getAudioOutputRender();
            if (!m_currentRender) {
                m_currentRenderReadOffset = 0;
                break;
            }
        }
        const AudioFrame& frame = *m_currentRender;
        // The min keeps the unsigned subtraction from wrapping; a frame without samples gives 0
        // and is skipped.
        const uint32_t left =
            frame.numberOfSamples - std::min(m_currentRenderReadOffset, frame.numberOfSamples);
        if (left == 0) {
            m_currentRender.reset();
            m_currentRenderReadOffset = 0;
            continue;
        }
        // Checked before any byte is copied, so the buffer never mixes formats. It also holds
        // before the first preparation, which is how the first frame gets a device opened.
        if (!m_sourceNodeAudioFormat || frame.audioFormat() != *m_sourceNodeAudioFormat) {
            copied = writeOffset;
            return true;
        }
        const uint32_t count = std::min(remaining, left);
        const size_t length = static_cast<size_t>(count) * m_sampleSize;
        // Offsets in bytes, checked against the frame's data below. A frame with less data than
        // its sample count promises plays as silence for that run, yet still advances, so the
        // clock keeps its pace.
        const size_t sourceOffset = static_cast<size_t>(m_currentRenderReadOffset) * m_sampleSize;
        // The device takes one interleaved buffer.
        if (frame.bufferCount() > 0 && frame.data(0) &&
            sourceOffset + length <= static_cast<size_t>(frame.dataSize()))
            std::memmove(buffer + writeOffset, frame.data(0) + sourceOffset, length);
        else
            std::memset(buffer + writeOffset, 0, length);
        remaining -= count;
        writeOffset += static_cast<uint32_t>(length);
        m_currentRenderReadOffset += count;
    }
    copied = writeOffset;
    return false;
}

// Mute zeroes the bytes in whatever format, while the volume scales float32 samples only.
void AudioEnginePlayer::applyVolume(uint8_t* buffer, uint32_t bytes) const {
    if (m_muted) {
        std::memset(buffer, 0, bytes);
        return;
    }
    // Read once, so that one cycle has one volume even if it is set meanwhile.
    const float volume = m_volume;
    if (volume == 1.0f || !m_sourceNodeAudioFormat ||
        m_sourceNodeAudioFormat->commonFormat != AudioFormat::CommonFormat::pcmFormatFloat32)
        return;
    auto* samples = reinterpret_cast<float*>(buffer);
    const size_t count = bytes / sizeof(float);
    for (size_t i = 0; i < count; ++i) samples[i] *= volume;
}

// Interpolates the time within the current frame. With timestamp 48000, duration 1024, 1024
// samples, 256 of them read and a timebase of 1/48000, the position is 48256, or 1.0053 s; a
// latency of 0.0213 s at rate 1 makes that 0.984 s. A cycle that ran out of frames has no current
// one and reports nothing.
void AudioEnginePlayer::audioPlayerDidRenderSample() {
    OutputRenderSourceDelegate* source = m_source.load();
    if (!source || !m_currentRender || m_currentRender->numberOfSamples == 0) return;
    const AudioFrame& frame = *m_currentRender;
    // Multiplied before dividing, as the integer quotient of offset and sample count would be 0
    // within the frame.
    const int64_t position = frame.timestamp + frame.duration *
                                                   static_cast<int64_t>(m_currentRenderReadOffset) /
                                                   frame.numberOfSamples;
    if (position <= 0) return;
    const Timebase timebase = frame.timebase();
    MediaTime time{position * timebase.num, timebase.den};
    // What was copied now is heard only once the device has played what it holds: that many host
    // seconds, which hold rate times as many media seconds.
    const double latency = m_device->latency.load() * m_playbackRate;
    if (latency != 0) time = time - MediaTime::fromSeconds(latency, timebase.den);
    source->setAudio(time, frame.position);
}

}  // namespace tessel
