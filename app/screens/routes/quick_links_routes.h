#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// The quick-links grid under the title its tile gave.
struct QuickLinksRoute {
    static constexpr QStringView name = u"QuickLinks";
    QString title = QStringLiteral("Quick Links");
};
QWidget* makeScreen(const QuickLinksRoute& route);

}  // namespace app
