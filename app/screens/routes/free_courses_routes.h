#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// The free-class section under a home tile's or a drawer item's title.
struct FreeCoursesRoute {
    static constexpr QStringView name = u"FreeCourses";
    QString title = u"Featured Classes"_qs;
};
QWidget* makeScreen(const FreeCoursesRoute& route);

// The featured videos under a home tile's or a drawer item's title.
struct FeaturedClassesRoute {
    static constexpr QStringView name = u"FeaturedClasses";
    QString title = u"Featured Videos"_qs;
};
QWidget* makeScreen(const FeaturedClassesRoute& route);

}  // namespace app
