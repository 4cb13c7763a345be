/*
 * Lets other features open the recent activity screen without its header.
 */
#pragma once

#include "app/screens/routes/route.h"

namespace app {

struct RecentActivityRoute {
    static constexpr QStringView name = u"RecentActivityScreen";
};
QWidget* makeScreen(const RecentActivityRoute& route);

}  // namespace app
