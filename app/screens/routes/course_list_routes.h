/*
 * Declares the routes to the course lists and course pages. Each route is a small value that the
 * opener fills in, and overload resolution on its type picks the makeScreen that builds the
 * widget. Routes with no fields need nothing from the opener, while the others carry a filter, a
 * title or a whole course record. Courses are held by value, so a route keeps its own copy and
 * stays valid after the opener's record is gone.
 */
#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/screens/routes/route.h"

namespace app {

struct AllCoursesRoute {
    static constexpr QStringView name = u"AllCourses";
};
QWidget* makeScreen(const AllCoursesRoute& route);

struct CategorizedCoursesRoute {
    static constexpr QStringView name = u"CategorizedCourses";
};
QWidget* makeScreen(const CategorizedCoursesRoute& route);

struct CategorizedTabRoute {
    static constexpr QStringView name = u"CategorizedTab";
    QString examCategory;
};
QWidget* makeScreen(const CategorizedTabRoute& route);

struct CategorizedAllCoursesRoute {
    static constexpr QStringView name = u"CategorizedAllCourses";
    // Two neighbouring strings: in a positional initializer, swapping category and subcategory
    // still compiles, so keep this order or name the fields.
    QString examCategory;
    QString subCategory;
    bool askBySubCategory = false;
};
QWidget* makeScreen(const CategorizedAllCoursesRoute& route);

struct CategoryCoursesRoute {
    static constexpr QStringView name = u"CategoryCourses";
    QString examCategory;
};
QWidget* makeScreen(const CategoryCoursesRoute& route);

struct PaidCoursesRoute {
    static constexpr QStringView name = u"PaidCourses";
};
QWidget* makeScreen(const PaidCoursesRoute& route);

struct KorvelFilterCoursesRoute {
    static constexpr QStringView name = u"KorvelFilterCourses";
    QString examId;
};
QWidget* makeScreen(const KorvelFilterCoursesRoute& route);

struct FreePaidCourseRoute {
    static constexpr QStringView name = u"FreePaidCourse";
    // No default here, unlike MyCoursesRoute, so an opener that sets nothing passes an empty
    // title.
    QString title;
};
QWidget* makeScreen(const FreePaidCourseRoute& route);

struct RecentCoursesRoute {
    static constexpr QStringView name = u"RecentCourses";
};
QWidget* makeScreen(const RecentCoursesRoute& route);

struct MyCoursesRoute {
    static constexpr QStringView name = u"MyCourses";
    bool showAppBar = true;
    QString title = u"My Courses"_qs;
};
QWidget* makeScreen(const MyCoursesRoute& route);

// Search's Batches tab: a catalogue course with the expiry switch.
struct MyCourseCardRoute {
    static constexpr QStringView name = u"MyCourseCard";
    AllCourseData course;
    QString expiryFlag;
};
QWidget* makeScreen(const MyCourseCardRoute& route);

struct LinkedCoursesRoute {
    static constexpr QStringView name = u"LinkedCoursesScreen";
};
QWidget* makeScreen(const LinkedCoursesRoute& route);

// A course's details: the course when the opener has it, else fetched by `id`.
struct CourseDetailsRoute {
    static constexpr QStringView name = u"CourseDetails";
    // Left empty when the opener knows only the id; `id` must then be filled, as nothing in the
    // type enforces having one of the two.
    std::optional<AllCourseData> course;
    QString id;
    bool fromLinkedCard = false;  // a linked institute's card: "Buy Now" buys at home
};
QWidget* makeScreen(const CourseDetailsRoute& route);

struct FolderLevelCourseOverViewRoute {
    static constexpr QStringView name = u"FolderLevelCourseOverViewScreen";
    AllCourseData course;
};
QWidget* makeScreen(const FolderLevelCourseOverViewRoute& route);

struct LumcrestFolderCourseOverviewRoute {
    static constexpr QStringView name = u"LumcrestFolderCourseOverview";
    AllCourseData course;
};
QWidget* makeScreen(const LumcrestFolderCourseOverviewRoute& route);

// The course page's "Overview" tab: the Lumcrest theme's own, else the default one.
struct CustomCourseOverviewRoute {
    // The Route concept only asks that the name convert to QStringView, so a dotted name is as
    // valid as a plain one.
    static constexpr QStringView name = u"StyleHelper.getCustomCourseOverviewScreen";
    AllCourseData course;
};
QWidget* makeScreen(const CustomCourseOverviewRoute& route);

}  // namespace app
