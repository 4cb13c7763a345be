#pragma once

#include <optional>

#include "app/models/tile_model.h"
#include "app/screens/home/tiles/tile_card_look.h"

namespace app {

// The card-shaped looks by theme position: the theme tiles' side layout (eleven members) and the
// client tiles' card (53 members). None for a position that draws another way.
std::optional<TileCardLook> sideLayoutLook(int position, const TileModel& tile);
std::optional<TileCardLook> clientCardLook(int position);

}  // namespace app
