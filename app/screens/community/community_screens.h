#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The community's screens under the names the tiles, the drawer, the course tabs, the dashboard
// and the notifications open them by.
class CommunityScreens {
public:
    using Factory = ScreenRegistry::Factory;
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
