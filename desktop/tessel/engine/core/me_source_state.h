#pragma once

namespace tessel {

// The media item's state.
enum class MESourceState { idle, opening, opened, reading, seeking, paused, finished, closed, failed };

}  // namespace tessel
