#pragma once

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/screens/routes/route.h"

namespace app {

// The course page: its tabs.
struct FolderLevelCoursesDetailRoute {
    static constexpr QStringView name = u"FolderLevelCoursesDetailScreen";
    AllCourseData course;
    bool hideOverview = false;
};
QWidget* makeScreen(const FolderLevelCoursesDetailRoute& route);

// One folder below a course's first level.
struct SubFolderContentRoute {
    static constexpr QStringView name = u"SubFolderContentScreen";
    QString courseId;
    QString folderId;
    AllCourseData course;
    QString title;
};
QWidget* makeScreen(const SubFolderContentRoute& route);

// The Lumcrest theme's folder of a course's content.
struct LumcrestSubFolderContentRoute {
    static constexpr QStringView name = u"LumcrestSubFolderContentScreen";
    CourseRecordData item;
    AllCourseData course;
};
QWidget* makeScreen(const LumcrestSubFolderContentRoute& route);

// A course's demo videos: a page of its own, or a horizontal strip in another page.
struct CourseDemoRoute {
    static constexpr QStringView name = u"CourseDemoScreen";
    AllCourseData course;
    bool horizontal = false;
};
QWidget* makeScreen(const CourseDemoRoute& route);

}  // namespace app
