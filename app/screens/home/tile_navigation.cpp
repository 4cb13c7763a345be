/*
 * Resolves a tile to a screen target, turns that into a route and opens it, with a detour to an
 * external link for web-page tiles.
 */
#include "app/screens/home/tile_navigation.h"

#include "app/blocs/tiles/tile_routes.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/web_routes.h"

namespace app {

void TileNavigation::handleTilesNavigation(QWidget* context, const TileModel& tile) {
    // An unset remote flag counts as false, so such a tile opens its own screen.
    const std::optional<ScreenTarget> target =
        tile.remote.value_or(false) ? TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile) : tile.screen;
    if (!target) return;
    const ConfigurationHandle config = FlavorConfig::instance().remoteAppConfig;
    const bool outside = config && json::isOn(config->basic.OPEN_TILE_URL_IN_EXTERNAL);
    const AnyRoute route = routeOf(*target);
    const auto* page = route.as<MyWebViewRoute>();
    // All three must hold; `page` is null for a route of another kind, and such a tile opens in
    // the app as usual.
    if (tile.type == TileType::webview && outside && page) {
        if (UIHelper::isStringNOE(page->url))
            UIHelper::showMessage(context, QStringLiteral("No URL found"));
        else
            UIHelper::openLinks(context, page->url);
        return;
    }
    route.open(context);
}

}  // namespace app
