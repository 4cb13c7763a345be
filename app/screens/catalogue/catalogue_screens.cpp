/*
 * Maps the catalogue's route types to what they open, with the overload chosen by the type of the
 * route. The makeScreen overloads each build a new screen, passing either the whole route or the
 * one field it needs. OpenCourseRoute is the exception and goes through openRoute.
 */
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/screens/routes/catalogue_routes.h"

namespace app {

QWidget* makeScreen(const FolderLevelCoursesRoute& route) { return new FolderLevelCoursesScreen(route); }

QWidget* makeScreen(const FolderCourseByIdRoute& route) { return new FolderCourseById(route.id); }

QWidget* makeScreen(const FreeFolderCoursesRoute& route) { return new FreeFolderCoursesScreen(route.title); }

QWidget* makeScreen(const FilterFolderCoursesRoute& route) { return new FilterFolderCoursesScreen(route); }

QWidget* makeScreen(const CategoryWiseFolderCoursesRoute& route) {
    return new CategoryWiseFolderCoursesScreen(route.title);
}

QWidget* makeScreen(const SubFolderCoursesRoute& route) { return new SubFolderCoursesScreen(route.courseId); }

// Returns no widget: the helper decides what to open, starting from the context widget and the
// route's options.
void openRoute(QWidget* context, const OpenCourseRoute& route) {
    FolderCourseHelper::open(context, route.course, route.initialParentId, route.hideOverview,
                             route.pushReplacement);
}

}  // namespace app
