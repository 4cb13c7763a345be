#pragma once

#include <optional>

namespace tessel {

// How a picture fills its view; the engine's views act on 0, 1, 2 and 4 and ignore the others.
// The player's own names for the first three (`stretch`, `fit`, `fill`) are the same values.
enum class ContentMode : int {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
    top = 5,
    bottom = 6,
    left = 7,
    right = 8,
    topLeft = 9,
    topRight = 10,
    bottomLeft = 11,
    bottomRight = 12,
    stretch = scaleToFill,
    fit = scaleAspectFit,
    fill = scaleAspectFill,
};

// The mode of a raw value, none outside 0 to 12.
constexpr std::optional<ContentMode> contentModeFromRaw(int raw) {
    if (raw < 0 || raw > static_cast<int>(ContentMode::bottomRight)) return std::nullopt;
    return static_cast<ContentMode>(raw);
}

}  // namespace tessel
