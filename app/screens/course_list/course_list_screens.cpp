#include "app/screens/course_list/course_list_screens.h"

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

namespace app {
namespace {

QString textArg(const QVariantMap& args, const char* key, const QString& fallback = {}) {
    return args.value(QString::fromLatin1(key), fallback).toString();
}

// The Lumcrest client's place in the theme list.
constexpr int kLumcrestThemeIndex = 22;

AllCourseData courseArg(const QVariantMap& args) { return args.value(u"course"_qs).value<AllCourseData>(); }

}  // namespace

void CourseListScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"AllCourses"_qs, [](const QVariantMap&) -> QWidget* { return new AllCourses; });
    table.insert(u"CategorizedCourses"_qs,
                 [](const QVariantMap&) -> QWidget* { return new CategorizedCourses; });
    table.insert(u"CategorizedTab"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CategorizedTab(textArg(args, "examCategory"));
    });
    table.insert(u"CategorizedAllCourses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CategorizedAllCourses(textArg(args, "examCategory"), textArg(args, "subCategory"),
                                         args.value(u"askBySubCategory"_qs).toBool());
    });
    table.insert(u"CategoryCourses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CategoryCourses(textArg(args, "examCategory"));
    });
    table.insert(u"PaidCourses"_qs, [](const QVariantMap&) -> QWidget* { return new PaidCourses; });
    table.insert(u"KorvelFilterCourses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new KorvelFilterCourses(textArg(args, "examId"));
    });
    table.insert(u"FreePaidCourse"_qs, [](const QVariantMap& args) -> QWidget* {
        return new FreePaidCourse(textArg(args, "title"));
    });
    table.insert(u"RecentCourses"_qs, [](const QVariantMap&) -> QWidget* { return new RecentCourses; });
    table.insert(u"MyCourses"_qs, [](const QVariantMap& args) -> QWidget* {
        return new MyCourses(args.value(u"showAppBar"_qs, true).toBool(),
                             textArg(args, "title", u"My Courses"_qs));
    });
    // Search's Batches tab: a catalogue course ("course") with the expiry switch ("expiryFlag").
    table.insert(u"MyCourseCard"_qs, [](const QVariantMap& args) -> QWidget* {
        return new MyCourseCard(std::nullopt, courseArg(args), textArg(args, "expiryFlag"));
    });
    table.insert(u"LinkedCoursesScreen"_qs,
                 [](const QVariantMap&) -> QWidget* { return new LinkedCoursesScreen; });
    table.insert(u"CourseDetails"_qs, [](const QVariantMap& args) -> QWidget* {
        std::optional<AllCourseData> course;
        if (args.contains(u"course"_qs)) course = courseArg(args);
        return new CourseDetails(std::move(course), textArg(args, "id"));
    });
    table.insert(u"FolderLevelCourseOverViewScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new FolderLevelCourseOverViewScreen(courseArg(args));
    });
    table.insert(u"LumcrestFolderCourseOverview"_qs, [](const QVariantMap& args) -> QWidget* {
        return new LumcrestFolderCourseOverview(courseArg(args));
    });
    // The course page's "Overview" tab: the Lumcrest theme's own, else the default one.
    table.insert(u"StyleHelper.getCustomCourseOverviewScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        if (static_cast<int>(FlavorConfig::instance().theme) == kLumcrestThemeIndex)
            return new LumcrestFolderCourseOverview(courseArg(args));
        return new FolderLevelCourseOverViewScreen(courseArg(args));
    });
}

}  // namespace app
