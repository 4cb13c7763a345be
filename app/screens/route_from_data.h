#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/base/screen_target.h"
#include "app/screens/routes/any_route.h"

namespace app {

// The one place where a screen is known by name: tiles, drawer entries, links and notifications
// name screens as the server sends them. Reads `name` and its fields into the screen's route;
// nothing for a name no screen answers to.
std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields);

// The route `target` names, or the page that says its feature is not available.
AnyRoute routeOf(const ScreenTarget& target);

}  // namespace app
