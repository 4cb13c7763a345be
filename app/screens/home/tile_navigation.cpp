#include "app/screens/home/tile_navigation.h"

#include "app/blocs/tiles/tile_routes.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/route_from_data.h"

namespace app {

void TileNavigation::handleTilesNavigation(QWidget* context, const TileModel& tile) {
    const std::optional<ScreenTarget> target =
        tile.remote.value_or(false) ? TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile) : tile.screen;
    if (!target) return;
    const ConfigurationHandle config = FlavorConfig::instance().remoteAppConfig;
    const bool outside = config && json::isOn(config->basic.OPEN_TILE_URL_IN_EXTERNAL);
    if (tile.type == TileType::webview && outside && target->name == u"MyWebView"_qs) {
        const QString url = target->args.value(u"url"_qs).toString();
        if (UIHelper::isStringNOE(url))
            UIHelper::showMessage(context, QStringLiteral("No URL found"));
        else
            UIHelper::openLinks(context, url);
        return;
    }
    routeOf(*target).open(context);
}

}  // namespace app
