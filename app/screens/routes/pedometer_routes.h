/*
 * Declares the pedometer screen's route, which carries no data for it.
 */
#pragma once

#include "app/screens/routes/route.h"

namespace app {

struct PedometerRoute {
    static constexpr QStringView name = u"PedometerScreen";
};
QWidget* makeScreen(const PedometerRoute& route);

}  // namespace app
