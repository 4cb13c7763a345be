#pragma once

namespace tessel {

// The events a control reports to its registered targets. Buttons send `touchEnded` at the end of
// a click and `hover` when the pointer enters or leaves; the slider reports a committed value as
// `touchEnded`. `touchBegan` and `valueChanging` are handled by the player views but sent by no
// control here; 2 and 5 are neither sent nor handled.
enum class ControlEvents : int {
    touchBegan = 0,
    touchEnded = 1,
    unused2 = 2,
    valueChanging = 3,
    primaryAction = 4,
    unused5 = 5,
    hover = 6,
};

}  // namespace tessel
