#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The institute's shorts, from page `initialPage` of a fresh pager.
struct VideoShortsRoute {
    static constexpr QStringView name = u"VideoShorts";
    int initialPage = 0;
};
QWidget* makeScreen(const VideoShortsRoute& route);

}  // namespace app
