#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// What the student owns (courses, test series) in one tabbed page under `title`.
struct MyZoneRoute {
    static constexpr QStringView name = u"MyZone";
    QString title = QStringLiteral("My Zone");
};
QWidget* makeScreen(const MyZoneRoute& route);

}  // namespace app
