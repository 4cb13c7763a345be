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
    // A helper that does what it must before its screen opens (fetch, check), from `context`.
    using Opener = std::function<void(QWidget* context, const QVariantMap& args)>;

    static void registerScreen(const QString& name, Factory factory);
    static bool has(const QString& name);
    // The factory registered for `name`, else an empty one (tests put a stand-in in its place
    // for a while and then the factory back).
    static Factory factory(const QString& name);
    static QWidget* create(const ScreenTarget& target);

    // An empty opener lets the screen of that name (or its placeholder) open in its place.
    static void registerOpener(const QString& name, Opener opener);
    // The opener registered for `name`, else an empty one.
    static Opener opener(const QString& name);
    // Runs the opener of `name` when one is registered, else pushes the screen of that name (a
    // placeholder until its feature registers it) on the navigator of `context`.
    static void open(QWidget* context, const QString& name, const QVariantMap& args = {});
};

}  // namespace app
