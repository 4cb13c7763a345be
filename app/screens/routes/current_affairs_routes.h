#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "app/screens/routes/route.h"

namespace app {

// The current affairs hub, its tabs as the server lists them.
struct CurrentAffairsRoute {
    static constexpr QStringView name = u"CurrentAffairs";
    QString title = QStringLiteral("Current Affairs");
};
QWidget* makeScreen(const CurrentAffairsRoute& route);

// The bytes alone, as the shorts tile shows them, in the page frame it asks for.
struct CurrentAffairBytesRoute {
    static constexpr QStringView name = u"CurrentAffairBytes";
    bool showAppBar = true;
    std::optional<QString> title;
    std::optional<QColor> backgroundColor;
};
QWidget* makeScreen(const CurrentAffairBytesRoute& route);

}  // namespace app
