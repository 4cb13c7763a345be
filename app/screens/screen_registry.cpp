#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/helpers/page_route.h"
#include "app/screens/checkout/checkout_screens.h"
#include "app/screens/course_purchase/course_purchase_screens.h"
#include "app/screens/free_courses/free_courses_screens.h"
#include "app/screens/downloads/download_screens.h"
#include "app/screens/payment/payment_screens.h"
#include "app/screens/pdf_viewer/pdf_viewer_screens.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/store/store_screens.h"
#include "app/screens/study_material/study_material_screens.h"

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
