/*
 * Chooses the widget for a theme position by asking the look tables in turn; the first that
 * answers decides, so their order matters where positions overlap.
 */
#include "app/screens/home/tiles/dashboard_tile.h"

#include "app/flavors/flavor_config.h"
#include "app/screens/home/tiles/other_layout_tile.h"
#include "app/screens/home/tiles/tile_card.h"
#include "app/screens/home/tiles/tile_looks.h"

namespace app {

QWidget* dashboardTileAt(int position, const TileModel& tile, QWidget* parent) {
    if (auto look = sideLayoutLook(position, tile)) return new TileCard(tile, std::move(*look), parent);
    if (auto look = clientCardLook(position)) return new TileCard(tile, std::move(*look), parent);
    if (auto layout = otherLayoutAt(position)) return new OtherLayoutTile(*layout, tile, parent);
    // The result is dereferenced unchecked, so sideLayoutLook() has to give a look for position 0.
    return new TileCard(tile, *sideLayoutLook(0, tile), parent);
}

QWidget* getDashboardTile(const TileModel& tile, QWidget* parent) {
    return dashboardTileAt(static_cast<int>(FlavorConfig::instance().theme), tile, parent);
}

void relayoutDashboardTile(QWidget* tile) {
    // qobject_cast yields null for another widget type and for a null tile, so both are left
    // alone.
    if (auto* card = qobject_cast<TileCard*>(tile))
        card->relayout();
    else if (auto* other = qobject_cast<OtherLayoutTile*>(tile))
        other->relayout();
}

}  // namespace app
