#pragma once

#include "app/models/all_course_data.h"
#include "app/screens/routes/route.h"

namespace app {

// One level of the catalogue's folder tree; ids are "-1" at the top of the tree.
struct FolderLevelCoursesRoute {
    static constexpr QStringView name = u"FolderLevelCoursesScreen";
    QString parentId = u"-1"_qs;
    QString initialParentId = u"-1"_qs;  // where the walk began; going back stops there
    QString currentFolderId = u"-1"_qs;  // the folder just left by going back, else "-1"
    QString folderParentId = u"-1"_qs;   // the parent of `parentId`
    QString title;
    QString initialTitle;
    bool showTitle = true;
    bool showAppBar = true;
};
QWidget* makeScreen(const FolderLevelCoursesRoute& route);

// A catalogue course fetched by its id.
struct FolderCourseByIdRoute {
    static constexpr QStringView name = u"FolderCourseById";
    QString id;
};
QWidget* makeScreen(const FolderCourseByIdRoute& route);

struct FreeFolderCoursesRoute {
    static constexpr QStringView name = u"FreeFolderCoursesScreen";
    QString title = u"Special Courses"_qs;
};
QWidget* makeScreen(const FreeFolderCoursesRoute& route);

// The catalogue of one exam.
struct FilterFolderCoursesRoute {
    static constexpr QStringView name = u"FilterFolderCoursesScreen";
    QString examId;
    QString title;
    bool showAppBar = true;
    bool showTitle = true;
    bool keepAlive = true;
};
QWidget* makeScreen(const FilterFolderCoursesRoute& route);

struct CategoryWiseFolderCoursesRoute {
    static constexpr QStringView name = u"CategoryWiseFolderCoursesScreen";
    QString title = u"Category Wise Courses"_qs;
};
QWidget* makeScreen(const CategoryWiseFolderCoursesRoute& route);

// The courses inside a course (its "Courses" tab).
struct SubFolderCoursesRoute {
    static constexpr QStringView name = u"SubFolderCoursesScreen";
    QString courseId;
};
QWidget* makeScreen(const SubFolderCoursesRoute& route);

// The one way a catalogue item opens: a course its course page (behind the identity-document
// gate), a folder the level one step down.
struct OpenCourseRoute {
    static constexpr QStringView name = u"FolderCourseHelper.openCourse";
    AllCourseData course;
    QString initialParentId = u"-1"_qs;
    bool hideOverview = false;
    bool pushReplacement = false;
};
void openRoute(QWidget* context, const OpenCourseRoute& route);

}  // namespace app
