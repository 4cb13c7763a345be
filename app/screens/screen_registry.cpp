#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/home.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/opening.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/player/video_routers.h"
#include "app/screens/settings/setting.h"
#include "app/ui/my_web_view.h"

#include <QHash>

namespace app {
namespace {
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table{
        {u"Home"_qs, [](const QVariantMap&) -> QWidget* { return new Home; }},
        {u"Dashboard"_qs, [](const QVariantMap&) -> QWidget* { return new Dashboard; }},
        {u"Opening"_qs, [](const QVariantMap&) -> QWidget* { return new Opening; }},
        {u"Setting"_qs, [](const QVariantMap&) -> QWidget* { return new Setting; }},
        {u"MyZone"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new MyZone(args.value(u"title"_qs, u"My Zone"_qs).toString());
         }},
        // The course catalogue.
        {u"FolderLevelCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new FolderLevelCoursesScreen(FolderLevelCoursesScreen::fromArgs(args));
         }},
        {u"FolderCourseById"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new FolderCourseById(args.value(u"id"_qs).toString());
         }},
        {u"FreeFolderCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new FreeFolderCoursesScreen(args.value(u"title"_qs, u"Special Courses"_qs).toString());
         }},
        {u"FilterFolderCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             FilterFolderCoursesScreen::Params params;
             params.examId = args.value(u"examId"_qs).toString();
             params.title = args.value(u"title"_qs).toString();
             params.showAppBar = args.value(u"showAppBar"_qs, true).toBool();
             params.showTitle = args.value(u"showTitle"_qs, true).toBool();
             params.keepAlive = args.value(u"keepAlive"_qs, true).toBool();
             return new FilterFolderCoursesScreen(params);
         }},
        {u"CategoryWiseFolderCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new CategoryWiseFolderCoursesScreen(
                 args.value(u"title"_qs, u"Category Wise Courses"_qs).toString());
         }},
        {u"SubFolderCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new SubFolderCoursesScreen(args.value(u"courseId"_qs).toString());
         }},
        {u"MyWebView"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new MyWebView(args.value(u"url"_qs).toString(),
                                  args.value(u"showAppBar"_qs, true).toBool(),
                                  args.value(u"horizontalPadding"_qs, 0.0).toDouble());
         }},
    };
    return table;
}
QHash<QString, ScreenRegistry::Opener>& openers() {
    static QHash<QString, ScreenRegistry::Opener> table{
        {u"RecordedHelper.onVideoClick"_qs, &VideoRouters::onVideoClick},
        {u"LiveVideoHelper.videoClick"_qs, &VideoRouters::videoClick},
        // Arguments: "course" (AllCourseData), "initialParentId", "hideOverview", "pushReplacement".
        {u"FolderCourseHelper.openCourse"_qs,
         [](QWidget* context, const QVariantMap& args) {
             FolderCourseHelper::open(context, args.value(u"course"_qs).value<AllCourseData>(),
                                      args.value(u"initialParentId"_qs, u"-1"_qs).toString(),
                                      args.value(u"hideOverview"_qs).toBool(),
                                      args.value(u"pushReplacement"_qs).toBool());
         }},
    };
    return table;
}

}  // namespace

void ScreenRegistry::registerOpener(const QString& name, Opener opener) {
    openers().insert(name, std::move(opener));
}

void ScreenRegistry::open(QWidget* context, const QString& name, const QVariantMap& args) {
    if (auto it = openers().constFind(name); it != openers().constEnd()) {
        (*it)(context, args);
        return;
    }
    const ScreenTarget target{name, args};
    moveTo(
        context, [target] { return create(target); }, name);
}

void ScreenRegistry::registerScreen(const QString& name, Factory factory) {
    factories().insert(name, std::move(factory));
}

bool ScreenRegistry::has(const QString& name) { return factories().contains(name); }

QWidget* ScreenRegistry::create(const ScreenTarget& target) {
    // Screens are made in slots and timers, where an escaping exception would be neither shown
    // nor reported.
    return ErrorView::guard(
        [&target]() -> QWidget* {
            auto it = factories().constFind(target.name);
            if (it != factories().constEnd()) return (*it)(target.args);
            return new PlaceholderScreen(target.name, target.args);
        },
        target.name);
}

}  // namespace app
