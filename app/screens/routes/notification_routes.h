#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The notifications received on this device, newest first.
struct NotificationHistoryRoute {
    static constexpr QStringView name = u"NotificationHistoryScreen";
};
QWidget* makeScreen(const NotificationHistoryRoute& route);

}  // namespace app
