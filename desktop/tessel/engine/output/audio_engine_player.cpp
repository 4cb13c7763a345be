#include "desktop/tessel/engine/output/audio_engine_player.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/output/paced_output_thread.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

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

}  // namespace

AudioEnginePlayer::AudioEnginePlayer() {
    m_sdlReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_sdlReady)
        TSLog(LogLevel::warning, [] { return std::string("[audio] no audio driver: ") + SDL_GetError(); });
}

AudioEnginePlayer::~AudioEnginePlayer() {
    closeDevice();
    if (m_sdlReady) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEnginePlayer::setRenderSource(OutputRenderSourceDelegate* source) {
    std::lock_guard lock(m_renderMutex);
    m_source = source;
    m_currentRender.reset();
    m_currentRenderReadOffset = 0;
}

void AudioEnginePlayer::play() {
    m_playing = true;
    if (m_device != 0) SDL_PauseAudioDevice(m_device, 0);
    if (m_fallback) m_fallback->play();
}

void AudioEnginePlayer::pause() {
    m_playing = false;
    if (m_device != 0) SDL_PauseAudioDevice(m_device, 1);
    if (m_fallback) m_fallback->pause();
}

void AudioEnginePlayer::flush() {
    std::lock_guard lock(m_renderMutex);
    m_currentRender.reset();
    m_currentRenderReadOffset = 0;
}

void AudioEnginePlayer::setPlaybackRate(float rate) { m_playbackRate = clampedRate(rate); }

std::optional<AudioFormat> AudioEnginePlayer::preparedFormat() const {
    std::lock_guard lock(m_renderMutex);
    return m_sourceNodeAudioFormat;
}

void AudioEnginePlayer::prepare(const AudioFormat& audioFormat) {
    if (preparedFormat() == audioFormat) return;
    TSLog(LogLevel::info, [&] { return "[audio] outputFormat AudioFormat: " + audioFormat.description(); });
    // The device's callback is over once it is closed: the render state can change freely.
    closeDevice();
    {
        std::lock_guard lock(m_renderMutex);
        m_sourceNodeAudioFormat = audioFormat;
        m_sampleSize = audioFormat.sampleSize();
    }
    openDevice(audioFormat);
    if (m_playing) play();
}

void AudioEnginePlayer::openDevice(const AudioFormat& format) {
    const auto rate = static_cast<int>(format.sampleRate);
    const SDL_AudioFormat deviceFormat = sdlFormat(format);
    if (m_sdlReady && deviceFormat != 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = deviceFormat;
        wanted.channels = static_cast<uint8_t>(std::min<uint32_t>(format.channelCount, 255));
        wanted.samples = kDeviceFrames;
        wanted.callback = &AudioEnginePlayer::sdlCallback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // SDL converts from the frames' format to whatever the device takes.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (m_device != 0) {
            m_outputLatency = static_cast<double>(obtained.samples) / obtained.freq;
            TSLog(LogLevel::info, [&] {
                return "[audio] new device: " + std::to_string(obtained.freq) + " Hz, " +
                       std::to_string(obtained.channels) + " channels, " + std::to_string(obtained.samples) +
                       " frames of buffer";
            });
            return;
        }
    }
    if (!m_warnedNoDevice) {
        m_warnedNoDevice = true;
        const std::string reason = m_sdlReady ? SDL_GetError() : "no audio driver";
        TSLog(LogLevel::warning,
              [&] { return "[audio] no audio device (" + reason + "): the audio plays without sound"; });
    }
    m_fallbackFrames = kDeviceFrames;
    m_fallbackBuffer.assign(static_cast<size_t>(m_fallbackFrames) * std::max<uint32_t>(m_sampleSize, 1), 0);
    const double period = static_cast<double>(m_fallbackFrames) / std::max(rate, 1);
    m_outputLatency = period;
    m_fallback = std::make_unique<PacedOutputThread>("Tessel_audio_out", period, [this](double) {
        renderCycle(m_fallbackBuffer.data(), static_cast<uint32_t>(m_fallbackBuffer.size()),
                    m_fallbackFrames);
    });
}

void AudioEnginePlayer::closeDevice() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    m_fallback.reset();
}

void AudioEnginePlayer::sdlCallback(void* userdata, uint8_t* stream, int length) {
    auto* output = static_cast<AudioEnginePlayer*>(userdata);
    const uint32_t bytes = static_cast<uint32_t>(std::max(length, 0));
    const uint32_t sampleSize = std::max<uint32_t>(output->m_sampleSize, 1);
    output->renderCycle(stream, bytes, bytes / sampleSize);
}

AudioEnginePlayer::CycleStatistics AudioEnginePlayer::cycleStatistics() const {
    CycleStatistics statistics;
    statistics.cycles = m_cycles.load();
    statistics.underruns = m_underruns.load();
    const size_t timed = static_cast<size_t>(std::min<uint64_t>(statistics.cycles, kTimedCycles));
    for (size_t i = 0; i < timed; ++i) statistics.durations.push_back(m_cycleNanoseconds[i].load());
    return statistics;
}

void AudioEnginePlayer::renderCycle(uint8_t* buffer, uint32_t bytes, uint32_t numberOfFrames) {
    const auto started = std::chrono::steady_clock::now();
    const uint64_t cycle = m_cycles++;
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
    std::unique_lock lock(m_renderMutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        std::memset(buffer, 0, bytes);
        return;
    }
    numberOfFrames = std::min(numberOfFrames, bytes / std::max<uint32_t>(m_sampleSize, 1));
    uint32_t copied = 0;
    // Whatever was not filled is silence, also when the cycle ended early.
    const bool formatChanged = audioPlayerShouldInputData(buffer, numberOfFrames, copied);
    if (copied < bytes && m_source.load()) ++m_underruns;
    std::memset(buffer + copied, 0, bytes - copied);
    applyVolume(buffer, copied);
    if (formatChanged) {
        const AudioFormat format = m_currentRender->audioFormat();
        lock.unlock();
        runOnMainThread(this, [this, format] { prepare(format); });
        return;
    }
    audioPlayerDidRenderSample();
}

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
        const uint32_t left =
            frame.numberOfSamples - std::min(m_currentRenderReadOffset, frame.numberOfSamples);
        if (left == 0) {
            m_currentRender.reset();
            m_currentRenderReadOffset = 0;
            continue;
        }
        if (!m_sourceNodeAudioFormat || frame.audioFormat() != *m_sourceNodeAudioFormat) {
            copied = writeOffset;
            return true;
        }
        const uint32_t count = std::min(remaining, left);
        const size_t length = static_cast<size_t>(count) * m_sampleSize;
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

void AudioEnginePlayer::applyVolume(uint8_t* buffer, uint32_t bytes) const {
    if (m_muted) {
        std::memset(buffer, 0, bytes);
        return;
    }
    const float volume = m_volume;
    if (volume == 1.0f || !m_sourceNodeAudioFormat ||
        m_sourceNodeAudioFormat->commonFormat != AudioFormat::CommonFormat::pcmFormatFloat32)
        return;
    auto* samples = reinterpret_cast<float*>(buffer);
    const size_t count = bytes / sizeof(float);
    for (size_t i = 0; i < count; ++i) samples[i] *= volume;
}

void AudioEnginePlayer::audioPlayerDidRenderSample() {
    OutputRenderSourceDelegate* source = m_source.load();
    if (!source || !m_currentRender || m_currentRender->numberOfSamples == 0) return;
    const AudioFrame& frame = *m_currentRender;
    const int64_t position = frame.timestamp + frame.duration *
                                                   static_cast<int64_t>(m_currentRenderReadOffset) /
                                                   frame.numberOfSamples;
    if (position <= 0) return;
    const Timebase timebase = frame.timebase();
    MediaTime time{position * timebase.num, timebase.den};
    // What was copied now is heard only once the device has played what it holds: that many host
    // seconds, which hold rate times as many media seconds.
    const double latency = m_outputLatency * m_playbackRate;
    if (latency != 0) time = time - MediaTime::fromSeconds(latency, timebase.den);
    source->setAudio(time, frame.position);
}

}  // namespace tessel
