/*
 * Turns a route value into a new screen widget. The overload is chosen by the route's type at
 * compile time, and the route's fields become constructor arguments. No parent is passed, so
 * whoever calls makeScreen has to place the widget or delete it. Most overloads name one screen
 * outright; the custom overview picks between two by the app's theme.
 */
#include "app/flavors/flavor_config.h"
#include "app/screens/course_list/all_courses.h"
#include "app/screens/course_list/categorized_all_courses.h"
#include "app/screens/course_list/categorized_courses.h"
#include "app/screens/course_list/categorized_tab.h"
#include "app/screens/course_list/category_courses.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/course_list/folder_level_course_over_view_screen.h"
#include "app/screens/course_list/free_paid_course.h"
#include "app/screens/course_list/linked_courses_screen.h"
#include "app/screens/course_list/lumcrest_folder_course_overview.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/course_list/my_courses.h"
#include "app/screens/course_list/paid_courses.h"
#include "app/screens/course_list/recent_courses.h"
#include "app/screens/routes/course_list_routes.h"

namespace app {
namespace {

// The Lumcrest client's place in the theme list.
constexpr int kLumcrestThemeIndex = 22;

}  // namespace

// The parameter has no name because the route carries nothing this screen needs; its type alone
// selects the overload.
QWidget* makeScreen(const AllCoursesRoute&) { return new AllCourses; }

QWidget* makeScreen(const CategorizedCoursesRoute&) { return new CategorizedCourses; }

QWidget* makeScreen(const CategorizedTabRoute& route) { return new CategorizedTab(route.examCategory); }

QWidget* makeScreen(const CategorizedAllCoursesRoute& route) {
    return new CategorizedAllCourses(route.examCategory, route.subCategory, route.askBySubCategory);
}

QWidget* makeScreen(const CategoryCoursesRoute& route) { return new CategoryCourses(route.examCategory); }

QWidget* makeScreen(const PaidCoursesRoute&) { return new PaidCourses; }

QWidget* makeScreen(const KorvelFilterCoursesRoute& route) { return new KorvelFilterCourses(route.examId); }

QWidget* makeScreen(const FreePaidCourseRoute& route) { return new FreePaidCourse(route.title); }

QWidget* makeScreen(const RecentCoursesRoute&) { return new RecentCourses; }

QWidget* makeScreen(const MyCoursesRoute& route) { return new MyCourses(route.showAppBar, route.title); }

// The route's record goes in as the second argument, and the first, an optional, is left empty.
QWidget* makeScreen(const MyCourseCardRoute& route) {
    return new MyCourseCard(std::nullopt, route.course, route.expiryFlag);
}

QWidget* makeScreen(const LinkedCoursesRoute&) { return new LinkedCoursesScreen; }

// Both course and id are passed on, and CourseDetails chooses: a route with a record and id "42"
// fetches 42, while the same record with id "-1" is shown as given.
QWidget* makeScreen(const CourseDetailsRoute& route) {
    return new CourseDetails(route.course, route.id, route.fromLinkedCard);
}

// This route and the next one open their page whatever the theme is; use CustomCourseOverviewRoute
// where the theme should decide.
QWidget* makeScreen(const FolderLevelCourseOverViewRoute& route) {
    return new FolderLevelCourseOverViewScreen(route.course);
}

QWidget* makeScreen(const LumcrestFolderCourseOverviewRoute& route) {
    return new LumcrestFolderCourseOverview(route.course);
}

QWidget* makeScreen(const CustomCourseOverviewRoute& route) {
    // The theme is compared by its number, so reordering the theme list means changing the
    // constant as well. Theme 22 opens the Lumcrest page; 21 or 23 falls through to the
    // folder-level one.
    if (static_cast<int>(FlavorConfig::instance().theme) == kLumcrestThemeIndex)
        return new LumcrestFolderCourseOverview(route.course);
    return new FolderLevelCourseOverViewScreen(route.course);
}

}  // namespace app
