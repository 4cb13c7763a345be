#pragma once

namespace tessel {

// The direction of a running drag or scroll over the player.
enum class TSPanDirection { horizontal, vertical };

// When the player's top band (with the title) is shown.
enum class TesselTopBarShowCase { always, horizantalOnly, none };

// Process-wide settings of the player views, read when a view is made or a timer restarts. Main
// thread.
struct PlayerViewOptions {
    // The top band is hidden unless this is `always`.
    static inline TesselTopBarShowCase topBarShowInCase = TesselTopBarShowCase::always;
    // Seconds after which shown controls hide themselves while playing.
    static inline double animateDelayTimeInterval = 5.0;
    // Seeking by a horizontal drag over the picture.
    static inline bool enablePlaytimeGestures = true;
    // Volume by a vertical trackpad scroll.
    static inline bool enableVolumeGestures = true;
    // Whether playback goes on while the program is in the background.
    static inline bool canBackgroundPlay = false;
};

}  // namespace tessel
