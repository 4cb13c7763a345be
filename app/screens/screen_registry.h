#pragma once

#include <QWidget>
#include <functional>

#include "app/screens/screen_target.h"

namespace app {

// Makes screens by route name for code that picks a screen from data (deep links). A feature
// registers how its screen is made; a name nobody registered yields a PlaceholderScreen, and a
// screen that throws while it is made yields an ErrorView.
class ScreenRegistry {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;

    static void registerScreen(const QString& name, Factory factory);
    static bool has(const QString& name);
    static QWidget* create(const ScreenTarget& target);
};

}  // namespace app
