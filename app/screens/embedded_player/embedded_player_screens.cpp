// The player screens that show the video in an embedded view (the native player or a web page).

#include "app/screens/embedded_player/new_live_player.h"
#include "app/screens/embedded_player/ts_player.h"
#include "app/screens/embedded_player/vexel_live_player.h"
#include "app/screens/embedded_player/vexel_recorded_player.h"
#include "app/screens/embedded_player/web_view_player.h"
#include "app/screens/embedded_player/youtube_players.h"
#include "app/screens/routes/embedded_player_routes.h"

namespace app {

// The makeScreen overloads are told apart by the route's type alone, so a new route needs an
// overload of its own. No parent is passed to the new screen, which leaves the caller to give it
// one or delete it.
QWidget* makeScreen(const TSPLayerRoute& route) { return new TSPLayer(route); }

QWidget* makeScreen(const VexelRecordedPlayerRoute& route) { return new VexelRecordedPlayer(route); }

QWidget* makeScreen(const WebViewPlayerRoute& route) { return new WebViewPlayer(route); }

// This screen and the other live ones take the route's liveModel and not the route itself.
QWidget* makeScreen(const VexelLivePlayerRoute& route) { return new VexelLivePlayer(route.liveModel); }

QWidget* makeScreen(const NewLivePlayerRoute& route) { return new NewLivePlayer(route.liveModel); }

QWidget* makeScreen(const LiveYoutubePlayerRoute& route) { return new LiveYoutubePlayer(route.liveModel); }

// The route is unpacked here, so the screen itself does not depend on the route type.
QWidget* makeScreen(const PlayerOneYoutubeRoute& route) {
    return new PlayerOneYoutube(route.url, route.title);
}

}  // namespace app
