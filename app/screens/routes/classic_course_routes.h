#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_live_upcoming_data.h"
#include "app/screens/routes/route.h"

namespace app {

// A subject-wise course's recorded subjects.
struct CourseSubjectsRoute {
    static constexpr QStringView name = u"CourseSubjects";
    QString courseId;
    bool isPurchased = false;
    std::optional<AllCourseData> course;
};
QWidget* makeScreen(const CourseSubjectsRoute& route);

// A course's "Live" tab; `liveData` when its classes were already fetched.
struct CourseLiveUpcomingRoute {
    static constexpr QStringView name = u"CourseLiveUpcoming";
    QString courseId;
    std::optional<bool> isFolderWiseCourse;
    std::optional<CourseLiveUpcomingData> liveData;
    std::optional<AllCourseData> course;
};
QWidget* makeScreen(const CourseLiveUpcomingRoute& route);

struct CourseTestSeriesRoute {
    static constexpr QStringView name = u"CourseTestSeries";
    QString courseId;
    bool showAppBar = false;
    bool isFolderWiseCourse = false;
};
QWidget* makeScreen(const CourseTestSeriesRoute& route);

// `showScaffold` is off inside home's bottom navigation.
struct VideoTimetableRoute {
    static constexpr QStringView name = u"VideoTimetable";
    QString title = u"Timetable"_qs;
    bool showScaffold = true;
};
QWidget* makeScreen(const VideoTimetableRoute& route);

// A subject-wise course's tabbed page.
struct KorvelViewCourseRoute {
    static constexpr QStringView name = u"KorvelCourseHelper.viewCourse";
    AllCourseData course;
};
void openRoute(QWidget* context, const KorvelViewCourseRoute& route);

}  // namespace app
