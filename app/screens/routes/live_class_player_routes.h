#pragma once

#include "app/models/live_video_player_model.h"
#include "app/screens/routes/route.h"

namespace app {

// A live class in the system player, rewinding allowed; it waits for a stored configuration.
struct LiveRewindVideoPlayerRoute {
    static constexpr QStringView name = u"LiveRewindVideoPlayerScreen";
    LiveVideoPlayerModel liveModel;
};
QWidget* makeScreen(const LiveRewindVideoPlayerRoute& route);

// A live class in the app's own player; it waits for a stored configuration.
struct LiveVideoPlayerRoute {
    static constexpr QStringView name = u"LiveVideoPlayerScreen";
    LiveVideoPlayerModel liveModel;
};
QWidget* makeScreen(const LiveVideoPlayerRoute& route);

}  // namespace app
