#pragma once

#include <QWidget>

#include "app/models/tile_model.h"

namespace app {

// The tile widget of the flavor's theme for `tile`; a position no look claims draws ThemeOneTile.
QWidget* getDashboardTile(const TileModel& tile, QWidget* parent = nullptr);
// The same for a given theme position (the gallery shows every look).
QWidget* dashboardTileAt(int position, const TileModel& tile, QWidget* parent = nullptr);
// Lays a tile made by the two above out again for the current window.
void relayoutDashboardTile(QWidget* tile);

}  // namespace app
