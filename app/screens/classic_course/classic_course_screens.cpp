/*
 * Turns the classic course's route objects into widgets. Overloading on the route type picks the
 * screen, and the route's fields are passed on as they are. The new screens get no parent here, so
 * the caller takes them over.
 */
#include "app/screens/classic_course/course_live_upcoming.h"
#include "app/screens/classic_course/course_subjects.h"
#include "app/screens/classic_course/course_test_series.h"
#include "app/screens/classic_course/korvel_course_helper.h"
#include "app/screens/classic_course/video_timetable.h"
#include "app/screens/routes/classic_course_routes.h"

namespace app {

QWidget* makeScreen(const CourseSubjectsRoute& route) {
    return new CourseSubjects(route.courseId, route.isPurchased, route.course);
}

QWidget* makeScreen(const CourseLiveUpcomingRoute& route) {
    return new CourseLiveUpcoming({.courseId = route.courseId,
                                   .isFolderWiseCourse = route.isFolderWiseCourse,
                                   .liveData = route.liveData,
                                   .course = route.course});
}

QWidget* makeScreen(const CourseTestSeriesRoute& route) {
    return new CourseTestSeries(route.courseId, route.showAppBar, route.isFolderWiseCourse);
}

QWidget* makeScreen(const VideoTimetableRoute& route) {
    return new VideoTimetable(route.title, route.showScaffold);
}

// Unlike the makeScreen() overloads this returns no widget: the helper gets the calling widget as
// context and acts on the course itself.
void openRoute(QWidget* context, const KorvelViewCourseRoute& route) {
    KorvelCourseHelper::viewCourse(context, route.course);
}

}  // namespace app
