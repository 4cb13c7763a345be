#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "app/screens/screen_registry.h"

class QWidget;

namespace app {

// The course purchase and store screens under their registered names.
class CoursePurchaseScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    CoursePurchaseScreens() = delete;

    // "InstallmentScreen" and "FeaturedDiscountCoupons": "course".
    static void registerInto(QHash<QString, Factory>& table);
    // "CoursePurchaseHelper.startPurchase" and "CoursePurchaseHelper.buyCourseForFree".
    static void registerOpeners(QHash<QString, ScreenRegistry::Opener>& table);
};

}  // namespace app
