#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/screens/checkout/checkout_screens.h"
#include "app/screens/classic_course/classic_course_screens.h"
#include "app/screens/course_list/course_list_screens.h"
#include "app/screens/course_purchase/course_purchase_screens.h"
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/embedded_player/embedded_player_screens.h"
#include "app/screens/free_courses/free_courses_screens.h"
#include "app/screens/downloads/download_screens.h"
#include "app/screens/live_class_player/live_rewind_video_player_widget.h"
#include "app/screens/live_class_player/live_video_player_widget.h"
#include "app/screens/payment/payment_screens.h"
#include "app/screens/pdf_viewer/pdf_viewer_screens.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/player/video_routers.h"
#include "app/screens/shorts/video_shorts.h"
#include "app/screens/store/store_screens.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/video_player/video_player_screens.h"

#include <QHash>

namespace app {
namespace {
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table{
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
        // The course page and its content tree.
        {u"FolderLevelCoursesDetailScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new FolderLevelCoursesDetailScreen(args.value(u"course"_qs).value<AllCourseData>(),
                                                       args.value(u"hideOverview"_qs).toBool());
         }},
        {u"SubFolderContentScreen"_qs,
         [](const QVariantMap& args) -> QWidget* {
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
    };
    static const bool courseLists = [] {
        CourseListScreens::registerInto(table);
        StudyMaterialScreens::registerInto(table);
        EmbeddedPlayerScreens::registerInto(table);
        VideoPlayerScreens::registerInto(table);
        ClassicCourseScreens::registerInto(table);
        DownloadScreens::registerInto(table);
        PdfViewerScreens::registerInto(table);
        FreeCoursesScreens::registerInto(table);
        CheckoutScreens::registerInto(table);
        PaymentScreens::registerInto(table);
        CoursePurchaseScreens::registerInto(table);
        StoreScreens::registerInto(table);
        return true;
    }();
    (void)courseLists;
    return table;
}
QHash<QString, ScreenRegistry::Opener>& openers() {
    static QHash<QString, ScreenRegistry::Opener> table{
        {u"RecordedHelper.onVideoClick"_qs, &VideoRouters::onVideoClick},
        {u"LiveVideoHelper.videoClick"_qs, &VideoRouters::videoClick},
        {u"DownloadHelper.exportToDevice"_qs, &DownloadScreens::exportToDevice},
        // Arguments: "course" (AllCourseData), "initialParentId", "hideOverview", "pushReplacement".
        {u"FolderCourseHelper.openCourse"_qs,
         [](QWidget* context, const QVariantMap& args) {
             FolderCourseHelper::open(context, args.value(u"course"_qs).value<AllCourseData>(),
                                      args.value(u"initialParentId"_qs, u"-1"_qs).toString(),
                                      args.value(u"hideOverview"_qs).toBool(),
                                      args.value(u"pushReplacement"_qs).toBool());
         }},
    };
    static const bool classicOpeners = [] {
        ClassicCourseScreens::registerOpeners(table);
        PaymentScreens::registerOpeners(table);
        CoursePurchaseScreens::registerOpeners(table);
        return true;
    }();
    (void)classicOpeners;
    return table;
}

}  // namespace

void ScreenRegistry::registerOpener(const QString& name, Opener opener) {
    openers().insert(name, std::move(opener));
}

ScreenRegistry::Opener ScreenRegistry::opener(const QString& name) { return openers().value(name); }

void ScreenRegistry::open(QWidget* context, const QString& name, const QVariantMap& args) {
    if (auto it = openers().constFind(name); it != openers().constEnd() && *it) {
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

ScreenRegistry::Factory ScreenRegistry::factory(const QString& name) { return factories().value(name); }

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
