#pragma once

#include <string>

namespace tessel {

// The playback controller's own state, steadier than the engine's.
enum class TesselState : int {
    initialized = 0,
    preparing = 1,
    readyToPlay = 2,
    buffering = 3,
    bufferFinished = 4,
    paused = 5,
    playedToTheEnd = 6,
    error = 7,
};

// The case name. Reading the text of `paused` also logs " Item status paused".
std::string description(TesselState state);
// Playback is wanted: buffering or bufferFinished.
bool isPlaying(TesselState state);

}  // namespace tessel
