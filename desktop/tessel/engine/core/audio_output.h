#pragma once

#include "desktop/tessel/engine/core/audio_format.h"
#include "desktop/tessel/engine/core/frame_output.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace tessel {

// An audio output, made by the registered name of its type (`TSOptions::global().audioPlayerType`).
// Its properties and preparation are used on the main thread.
class AudioOutput : public FrameOutput {
public:
    using Factory = std::function<std::unique_ptr<AudioOutput>()>;

    static constexpr float minPlaybackRate = 1.0f / 32;
    static constexpr float maxPlaybackRate = 32;
    // The speed an output plays at when asked for `rate`.
    static float clampedRate(float rate) { return std::clamp(rate, minPlaybackRate, maxPlaybackRate); }

    // Makes `name` an audio output type that `make` can create.
    static void registerType(const std::string& name, Factory factory);
    // A new output of the type `name`; an unknown name gives the default output.
    static std::unique_ptr<AudioOutput> make(const std::string& name);

    virtual float playbackRate() const = 0;
    // Kept within minPlaybackRate...maxPlaybackRate.
    virtual void setPlaybackRate(float rate) = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual bool isMuted() const = 0;
    virtual void setIsMuted(bool muted) = 0;
    // The format of the frames that follow; preparing the format already prepared does nothing.
    virtual void prepare(const AudioFormat& audioFormat) = 0;
};

}  // namespace tessel
