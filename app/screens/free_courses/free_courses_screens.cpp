/*
 * Overloads pick the screen from the route's type, and each call makes a new widget titled from
 * the route.
 */
#include "app/screens/free_courses/featured_classes.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/routes/free_courses_routes.h"

namespace app {

QWidget* makeScreen(const FreeCoursesRoute& route) { return new FreeCourses(route.title); }

QWidget* makeScreen(const FeaturedClassesRoute& route) { return new FeaturedClasses(route.title); }

}  // namespace app
