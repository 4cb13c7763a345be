#pragma once

#include <QHash>

#include "app/screens/screen_registry.h"

namespace app {

// The classic course's screens and helpers, by the names other screens open them with.
class ClassicCourseScreens {
public:
    ClassicCourseScreens() = delete;

    static void registerInto(QHash<QString, ScreenRegistry::Factory>& factories);
    static void registerOpeners(QHash<QString, ScreenRegistry::Opener>& openers);
};

}  // namespace app
