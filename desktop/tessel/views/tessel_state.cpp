/*
 * Turns a controller state into its case name and tells whether a state counts as playback being
 * wanted.
 */
#include "desktop/tessel/views/tessel_state.h"

#include "desktop/tessel/engine/core/ts_log.h"

namespace tessel {

std::string description(TesselState state) {
    switch (state) {
        case TesselState::initialized:
            return "initialized";
        case TesselState::preparing:
            return "preparing";
        case TesselState::readyToPlay:
            return "readyToPlay";
        case TesselState::buffering:
            return "buffering";
        case TesselState::bufferFinished:
            return "bufferFinished";
        case TesselState::paused:
            TSLog(LogLevel::info, [] { return " Item status paused"; });
            return "paused";
        case TesselState::playedToTheEnd:
            return "playedToTheEnd";
        case TesselState::error:
            return "error";
    }
    // No case leads here; only a number outside the enumeration, such as 8 cast to the type, gets
    // this far.
    return "unknown";
}

// False for `readyToPlay` as well: being ready does not mean playback was asked for.
bool isPlaying(TesselState state) {
    return state == TesselState::buffering || state == TesselState::bufferFinished;
}

}  // namespace tessel
