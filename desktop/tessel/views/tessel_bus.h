#pragma once

#include <QDBusConnection>

namespace tessel {

// The D-Bus connection the player's desktop services use (display-sleep inhibit, media keys and
// now-playing): the session bus unless another was set. Main thread only.
class TesselBus {
public:
    static QDBusConnection connection();
    // Replaces the connection for services started after this call.
    static void setConnection(const QDBusConnection& connection);
    static bool isConnected() { return connection().isConnected(); }
};

}  // namespace tessel
