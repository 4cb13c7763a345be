/*
 * Turns a course route into the widget that shows it: the argument's type picks the makeScreen
 * overload, so a caller needs only the route and no screen header. Each result is a new widget
 * without a parent, which the caller has to place or delete.
 */
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/routes/course_routes.h"

namespace app {

QWidget* makeScreen(const FolderLevelCoursesDetailRoute& route) {
    return new FolderLevelCoursesDetailScreen(route.course, route.hideOverview);
}

QWidget* makeScreen(const SubFolderContentRoute& route) {
    SubFolderContentScreen::Params params;
    params.courseId = route.courseId;
    params.folderId = route.folderId;
    params.course = route.course;
    params.title = route.title;
    return new SubFolderContentScreen(params);
}

QWidget* makeScreen(const LumcrestSubFolderContentRoute& route) {
    return new LumcrestSubFolderContentScreen(route.item, route.course);
}

QWidget* makeScreen(const CourseDemoRoute& route) {
    CourseDemoScreen::Params params;
    params.course = route.course;
    if (route.horizontal) {
        // The vertical form sets no height: the optional stays empty and the direction keeps its
        // default.
        params.direction = Qt::Horizontal;
        params.height = 260;
    }
    return new CourseDemoScreen(params);
}

}  // namespace app
