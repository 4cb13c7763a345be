#pragma once

#include <QWidget>

#include "platform/ui/navigator.h"

namespace app {

// Closes the dialog or page `route`: popped when it is on top, else its route goes with it.
inline void closeRoute(QWidget* route) {
    platform::Navigator* navigator = platform::Navigator::of(route);
    if (navigator && navigator->topRoute() == route)
        navigator->pop();
    else
        route->deleteLater();
}

}  // namespace app
