#pragma once

#include "desktop/tessel/subtitles/subtitle_info.h"

#include <memory>

namespace tessel {

class AudioFrame;

// A subtitle made from the sound as it plays: the engine hands it each decoded audio frame
// before the frame is rendered (from the audio thread).
class AudioRecognize : public SubtitleInfo {
public:
    virtual void append(const AudioFrame& frame) = 0;
};

using AudioRecognizePtr = std::shared_ptr<AudioRecognize>;

}  // namespace tessel
