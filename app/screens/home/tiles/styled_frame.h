#pragma once

#include "app/models/tile_model.h"
#include "app/models/tile_style.h"
#include "app/ui/tiles/tile_paint.h"

namespace app {

// The look of the styled tile members: the flavor's base style (its review style in review mode,
// when one is set) combined with the kind's override, and with the tile's own look on top unless
// `ownLook` is off.
TileStyle styledTileStyle(const TileModel& tile, bool ownLook = true);
// The styled box: the fill (white when none) or gradient, the style's shadow (else one of primary
// at 0.4), its border unless hidden (1 wide, primary, where it names none), its corner radius
// (else 10).
TileDecoration styledDecoration(const TileStyle& style);
// The flavor's primary colour.
std::uint32_t primaryColour();

}  // namespace app
