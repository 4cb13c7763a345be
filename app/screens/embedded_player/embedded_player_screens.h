#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The player screens that show the video in an embedded view (the native player or a web page),
// by the names the video routers open them with.
class EmbeddedPlayerScreens {
public:
    using Factory = ScreenRegistry::Factory;
    EmbeddedPlayerScreens() = delete;

    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
