#include "app/screens/free_courses/free_courses_screens.h"

#include "app/screens/free_courses/featured_classes.h"
#include "app/screens/free_courses/free_courses.h"

namespace app {

void FreeCoursesScreens::registerInto(QHash<QString, ScreenRegistry::Factory>& table) {
    table.insert(u"FreeCourses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new FreeCourses(args.value(u"title"_qs, u"Featured Classes"_qs).toString());
    });
    table.insert(u"FeaturedClasses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new FeaturedClasses(args.value(u"title"_qs, u"Featured Videos"_qs).toString());
    });
}

}  // namespace app
