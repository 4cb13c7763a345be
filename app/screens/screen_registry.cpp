#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/helpers/page_route.h"
#include "app/screens/app_category/app_categories_screen.h"
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/screens/checkout/checkout_screens.h"
#include "app/screens/course_purchase/course_purchase_screens.h"
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/dashboard/dashboard.h"
#include "app/screens/free_courses/free_courses_screens.h"
#include "app/screens/downloads/download_screens.h"
#include "app/screens/home.h"
#include "app/screens/live_class_player/live_rewind_video_player_widget.h"
#include "app/screens/live_class_player/live_video_player_widget.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/notification/notification_history_screen.h"
#include "app/screens/opening.h"
#include "app/screens/payment/payment_screens.h"
#include "app/screens/pdf_viewer/pdf_viewer_screens.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/profile/update_profile.h"
#include "app/screens/pedometer/pedometer_screen.h"
#include "app/screens/player/video_routers.h"
#include "app/screens/quick_links/quick_links.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/search/search.h"
#include "app/screens/settings/setting.h"
#include "app/screens/shorts/video_shorts.h"
#include "app/screens/sign_in/lumcrest_login_onboarding.h"
#include "app/screens/sign_in/orvallis_welcome_screen.h"
#include "app/screens/sign_in/plimsworth_login_disclaimer_screen.h"
#include "app/screens/sign_in/plimsworth_welcome_screen.h"
#include "app/screens/sign_in/rastwell_login_onboarding.h"
#include "app/screens/sign_in/sorvinek_onboarding_screen.h"
#include "app/screens/store/store_screens.h"
#include "app/screens/study_material/study_material_screens.h"
#include "app/screens/video_player/video_player_screens.h"
#include "app/ui/my_web_view.h"

#include <QHash>

namespace app {
namespace {
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table{};
    static const bool courseLists = [] {
        StudyMaterialScreens::registerInto(table);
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
        {u"DownloadHelper.exportToDevice"_qs, &DownloadScreens::exportToDevice},
    };
    static const bool classicOpeners = [] {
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
            // A screen opened by its route now, named by a target that still travels by name (an
            // opener's name makes no screen: reading it back here would come round again).
            if (!opener(target.name))
                if (auto route = routeFromData(target.name, target.args)) return route->make();
            return new PlaceholderScreen(target.name, target.args);
        },
        target.name);
}

}  // namespace app
