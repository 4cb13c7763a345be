/*
 * Maps screen names to code that builds or opens them, for callers that know a destination only by
 * its name and a map of arguments. One table holds factories, which return a widget, and the other
 * holds openers, which act on a context widget and return nothing. open() tries the openers first
 * and otherwise moves to a screen made by create(), which looks in the factories and falls back to
 * a placeholder. Both tables are filled on first use and can be extended afterwards through the
 * register methods.
 */
#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/helpers/page_route.h"
#include "app/screens/app_category/app_categories_screen.h"
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/screens/classic_course/classic_course_screens.h"
#include "app/screens/course_list/course_list_screens.h"
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/embedded_player/embedded_player_screens.h"
#include "app/screens/home.h"
#include "app/screens/live_class_player/live_rewind_video_player_widget.h"
#include "app/screens/live_class_player/live_video_player_widget.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/notification/notification_history_screen.h"
#include "app/screens/opening.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/quick_links/quick_links.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/screens/search/search.h"
#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/player/video_routers.h"
#include "app/screens/settings/setting.h"
#include "app/screens/shorts/video_shorts.h"
#include "app/screens/video_player/video_player_screens.h"
#include "app/screens/sign_in/lumcrest_login_onboarding.h"
#include "app/screens/sign_in/orvallis_welcome_screen.h"
#include "app/screens/pedometer/pedometer_screen.h"
#include "app/screens/sign_in/plimsworth_login_disclaimer_screen.h"
#include "app/screens/sign_in/plimsworth_welcome_screen.h"
#include "app/screens/sign_in/rastwell_login_onboarding.h"
#include "app/screens/sign_in/sorvinek_onboarding_screen.h"
#include "app/ui/my_web_view.h"

#include <QHash>

namespace app {
namespace {
// The table lives inside the function so that it exists before its first use, even when a
// registration runs during static initialization elsewhere. It is returned by reference because
// registerScreen() changes this same table.
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table{
        {u"Home"_qs, [](const QVariantMap&) -> QWidget* { return new Home; }},
        {u"Dashboard"_qs, [](const QVariantMap&) -> QWidget* { return new Dashboard; }},
        {u"Opening"_qs, [](const QVariantMap&) -> QWidget* { return new Opening; }},
        {u"Setting"_qs, [](const QVariantMap&) -> QWidget* { return new Setting; }},
        {u"AppCategoriesScreen"_qs, [](const QVariantMap&) -> QWidget* { return new AppCategoriesScreen; }},
        {u"RecentActivityScreen"_qs, [](const QVariantMap&) -> QWidget* { return new RecentActivityScreen; }},
        {u"Search"_qs, [](const QVariantMap&) -> QWidget* { return new Search; }},
        {u"PedometerScreen"_qs, [](const QVariantMap&) -> QWidget* { return new PedometerScreen; }},
        {u"QuickLinks"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // The second argument of value() applies only when the key is absent. No "title"
             // gives "Quick Links", while a "title" holding an empty string gives an empty title.
             // The other defaults in this table work the same way.
             return new QuickLinks(args.value(u"title"_qs, u"Quick Links"_qs).toString());
         }},
        {u"NotificationHistoryScreen"_qs,
         [](const QVariantMap&) -> QWidget* { return new NotificationHistoryScreen; }},
        // The client flavors' welcome screens and the age confirmation after sign-in.
        {u"LumcrestLoginOnboarding"_qs,
         [](const QVariantMap&) -> QWidget* { return new LumcrestLoginOnboarding; }},
        {u"PlimsworthWelcomeScreen"_qs,
         [](const QVariantMap&) -> QWidget* { return new PlimsworthWelcomeScreen; }},
        {u"OrvallisWelcomeScreen"_qs,
         [](const QVariantMap&) -> QWidget* { return new OrvallisWelcomeScreen; }},
        {u"RastwellLoginOnboarding"_qs,
         [](const QVariantMap&) -> QWidget* { return new RastwellLoginOnboarding; }},
        {u"SorvinekOnboardingScreen"_qs,
         [](const QVariantMap&) -> QWidget* { return new SorvinekOnboardingScreen; }},
        {u"PlimsworthLoginDisclaimerScreen"_qs,
         [](const QVariantMap&) -> QWidget* { return new PlimsworthLoginDisclaimerScreen; }},
        // Arguments: "name", "phone", "district", "email" (the profile before the change).
        {u"UpdateProfile"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // The braces are filled by position, and the four values are all strings, so a
             // swapped pair would still compile. A key that is absent gives an empty string.
             return new UpdateProfile({args.value(u"name"_qs).toString(), args.value(u"phone"_qs).toString(),
                                       args.value(u"district"_qs).toString(),
                                       args.value(u"email"_qs).toString()});
         }},
        // Arguments: "title", "next" (the ScreenTarget that replaces it once the document is on record).
        {u"AadhaarVerification"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // "next" has to be stored in the variant as a ScreenTarget. If it is absent or of a
             // type that cannot be converted, value() yields a default-constructed target and
             // reports no error.
             return new AadhaarVerification(args.value(u"title"_qs, u"Aadhaar Verification"_qs).toString(),
                                            args.value(u"next"_qs).value<ScreenTarget>());
         }},
        {u"MyZone"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new MyZone(args.value(u"title"_qs, u"My Zone"_qs).toString());
         }},
        // The course catalogue.
        {u"FolderLevelCoursesScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // The screen reads its own argument map, so its keys and defaults are kept in that
             // class and not here.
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
             // The true default has to be spelled out, because toBool() on an absent value gives
             // false. Without it, a caller that passes only "examId" would lose the app bar, the
             // title and keepAlive together.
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
        // The course page and its content tree.
        {u"FolderLevelCoursesDetailScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // An absent "course" gives a default-constructed record instead of a failure, and an
             // absent "hideOverview" reads as false.
             return new FolderLevelCoursesDetailScreen(args.value(u"course"_qs).value<AllCourseData>(),
                                                       args.value(u"hideOverview"_qs).toBool());
         }},
        {u"SubFolderContentScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             // The fields are set by name because three of them are strings that could be mixed up
             // in a positional call.
             SubFolderContentScreen::Params params;
             params.courseId = args.value(u"courseId"_qs).toString();
             params.folderId = args.value(u"folderId"_qs).toString();
             params.course = args.value(u"course"_qs).value<AllCourseData>();
             params.title = args.value(u"title"_qs).toString();
             return new SubFolderContentScreen(params);
         }},
        {u"LumcrestSubFolderContentScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new LumcrestSubFolderContentScreen(args.value(u"item"_qs).value<CourseRecordData>(),
                                                       args.value(u"course"_qs).value<AllCourseData>());
         }},
        {u"CourseDemoScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             CourseDemoScreen::Params params;
             params.course = args.value(u"course"_qs).value<AllCourseData>();
             // The direction and the height change together. Without "horizontal", both keep the
             // defaults of Params; with it, the height becomes 260.
             if (args.value(u"horizontal"_qs).toBool()) {
                 params.direction = Qt::Horizontal;
                 params.height = 260;
             }
             return new CourseDemoScreen(params);
         }},
        // Arguments: "liveModel".
        {u"LiveRewindVideoPlayerScreen"_qs, &LiveRewindVideoPlayerWidget::screen},
        {u"LiveVideoPlayerScreen"_qs, &LiveVideoPlayerWidget::screen},
        // Arguments: "initialPage" (a fresh pager per opener).
        {u"VideoShorts"_qs, &VideoShorts::fromArgs},
        {u"MyWebView"_qs,
         [](const QVariantMap& args) -> QWidget* {
             auto* page =
                 new MyWebView(args.value(u"url"_qs).toString(), args.value(u"showAppBar"_qs, true).toBool(),
                               args.value(u"horizontalPadding"_qs, 0.0).toDouble(), nullptr,
                               args.value(u"roomMessages"_qs, false).toBool());
             // The title is not among the constructor arguments, so it is set before the page is
             // handed out. An absent "title" sets an empty one.
             page->setTitle(args.value(u"title"_qs).toString());
             return page;
         }},
    };
    // The initializer of this static runs once, after the table above is built, so the modules'
    // entries are added a single time. They receive the table itself: calling registerScreen()
    // from here would enter factories() again while this static is still being initialized, which
    // C++ does not allow.
    static const bool courseLists = [] {
        CourseListScreens::registerInto(table);
        EmbeddedPlayerScreens::registerInto(table);
        VideoPlayerScreens::registerInto(table);
        ClassicCourseScreens::registerInto(table);
        return true;
    }();
    (void)courseLists;
    return table;
}
// Openers serve names whose action needs the calling widget or decides for itself what to show, so
// there is no widget to return. The table is built on first use, like factories().
QHash<QString, ScreenRegistry::Opener>& openers() {
    static QHash<QString, ScreenRegistry::Opener> table{
        {u"RecordedHelper.onVideoClick"_qs, &VideoRouters::onVideoClick},
        {u"LiveVideoHelper.videoClick"_qs, &VideoRouters::videoClick},
        // Arguments: "course" (AllCourseData), "initialParentId", "hideOverview", "pushReplacement".
        {u"FolderCourseHelper.openCourse"_qs,
         [](QWidget* context, const QVariantMap& args) {
             // Without "initialParentId" the text "-1" is passed, but an empty string given by the
             // caller stays empty. The two flags read as false when absent.
             FolderCourseHelper::open(context, args.value(u"course"_qs).value<AllCourseData>(),
                                      args.value(u"initialParentId"_qs, u"-1"_qs).toString(),
                                      args.value(u"hideOverview"_qs).toBool(),
                                      args.value(u"pushReplacement"_qs).toBool());
         }},
    };
    // Runs once, in the same way as the registration in factories(), and it too must work on the
    // table passed in, not through registerOpener().
    static const bool classicOpeners = [] {
        ClassicCourseScreens::registerOpeners(table);
        return true;
    }();
    (void)classicOpeners;
    return table;
}

}  // namespace

void ScreenRegistry::registerOpener(const QString& name, Opener opener) {
    // insert() replaces an entry of the same name, so the last registration wins. The built-in
    // entries are in place before this line inserts, so they can be replaced as well.
    openers().insert(name, std::move(opener));
}

// Returns a copy of the entry. An unknown name gives an empty opener, which the caller has to test
// before calling.
ScreenRegistry::Opener ScreenRegistry::opener(const QString& name) { return openers().value(name); }

void ScreenRegistry::open(QWidget* context, const QString& name, const QVariantMap& args) {
    // An opener takes precedence over a factory of the same name. The extra test of *it lets a
    // name registered with an empty opener fall through to the screen instead of calling nothing.
    if (auto it = openers().constFind(name); it != openers().constEnd() && *it) {
        (*it)(context, args);
        return;
    }
    // The name and arguments are copied into a target that the lambda captures by value, so the
    // lambda does not depend on the references passed to open(). For example, "QuickLinks" with an
    // empty map and no opener of that name goes through create() to its factory and gets the title
    // "Quick Links".
    const ScreenTarget target{name, args};
    moveTo(
        context, [target] { return create(target); }, name);
}

void ScreenRegistry::registerScreen(const QString& name, Factory factory) {
    // Replaces a factory already held under this name, built-in ones included.
    factories().insert(name, std::move(factory));
}

// Looks at the factories only. A name that has just an opener gives false here although open() can
// handle it, and create() still returns a placeholder for a name that gives false.
bool ScreenRegistry::has(const QString& name) { return factories().contains(name); }

// Gives an empty factory for an unknown name. Calling the result directly bypasses both the
// placeholder and the error guard of create().
ScreenRegistry::Factory ScreenRegistry::factory(const QString& name) { return factories().value(name); }

QWidget* ScreenRegistry::create(const ScreenTarget& target) {
    // Screens are made in slots and timers, where an escaping exception would be neither shown
    // nor reported.
    return ErrorView::guard(
        [&target]() -> QWidget* {
            auto it = factories().constFind(target.name);
            if (it != factories().constEnd()) return (*it)(target.args);
            // An unregistered name still gives a widget, which receives the requested name and
            // arguments, so a caller does not have to handle a null pointer for it.
            return new PlaceholderScreen(target.name, target.args);
        },
        target.name);
}

}  // namespace app
