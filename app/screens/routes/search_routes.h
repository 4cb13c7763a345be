#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The search over courses, test series and the study material.
struct SearchRoute {
    static constexpr QStringView name = u"Search";
};
QWidget* makeScreen(const SearchRoute& route);

}  // namespace app
