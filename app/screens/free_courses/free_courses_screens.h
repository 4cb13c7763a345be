#pragma once

#include <QHash>
#include <QString>

#include "app/screens/screen_registry.h"

namespace app {

// The registry entries of the free-class section and the featured classes.
class FreeCoursesScreens {
public:
    // "FreeCourses" and "FeaturedClasses", each with its "title" (a home tile's or a drawer
    // item's; the built-in tiles' titles when none is given).
    static void registerInto(QHash<QString, ScreenRegistry::Factory>& table);
};

}  // namespace app
