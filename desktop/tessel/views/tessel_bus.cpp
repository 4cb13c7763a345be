/*
 * Holds one connection for the process, filled with the session bus at the first request unless
 * one was set before.
 */
#include "desktop/tessel/views/tessel_bus.h"

#include <optional>

namespace tessel {

namespace {
std::optional<QDBusConnection>& chosenBus() {
    static std::optional<QDBusConnection> bus;
    return bus;
}
}  // namespace

QDBusConnection TesselBus::connection() {
    if (!chosenBus()) chosenBus() = QDBusConnection::sessionBus();
    return *chosenBus();
}

void TesselBus::setConnection(const QDBusConnection& connection) { chosenBus() = connection; }

}  // namespace tessel
