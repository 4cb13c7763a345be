#pragma once

class QWidget;

namespace app {

struct PlayerRoute;

// Opens what a video router or sheet chose, from `context`: a sheet above the page, a helper that
// opens what it opens itself, or a screen pushed, replacing the top route or above a cleared stack.
class PlayerRouteOpener {
public:
    PlayerRouteOpener() = delete;
    static void open(QWidget* context, const PlayerRoute& route);
};

}  // namespace app
