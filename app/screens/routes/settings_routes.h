/*
 * Declares the settings screen's route; its type alone selects the screen.
 */
#pragma once

#include "app/screens/routes/route.h"

namespace app {

struct SettingRoute {
    static constexpr QStringView name = u"Setting";
};
QWidget* makeScreen(const SettingRoute& route);

}  // namespace app
