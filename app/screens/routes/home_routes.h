#pragma once

#include "app/screens/routes/route.h"

namespace app {

// The main screen after sign-in: this flavor's home frame with its body, drawer and bottom bar.
struct HomeRoute {
    static constexpr QStringView name = u"Home";
};
QWidget* makeScreen(const HomeRoute& route);

// The welcome screen of a signed-out user, with the sign-in form.
struct OpeningRoute {
    static constexpr QStringView name = u"Opening";
};
QWidget* makeScreen(const OpeningRoute& route);

}  // namespace app
