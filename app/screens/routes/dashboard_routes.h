#pragma once

#include "app/screens/routes/route.h"

namespace app {

// Home's first page: banners, the tile grid and what the flavor shows below them.
struct DashboardRoute {
    static constexpr QStringView name = u"Dashboard";
};
QWidget* makeScreen(const DashboardRoute& route);

}  // namespace app
