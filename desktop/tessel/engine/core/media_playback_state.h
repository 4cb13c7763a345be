/*
 * Defines the playback states and their checked conversion from raw numbers.
 */
#pragma once

#include <optional>

namespace tessel {

enum class MediaPlaybackState : int { idle = 0, playing, paused, seeking, finished, stopped };

inline std::optional<MediaPlaybackState> mediaPlaybackStateFromRaw(int raw) {
    // 5 is stopped, the last enumerator; adding a state means raising it.
    if (raw < 0 || raw > 5) return std::nullopt;
    return static_cast<MediaPlaybackState>(raw);
}

}  // namespace tessel
