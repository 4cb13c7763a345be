#include "app/screens/course_purchase/course_purchase_screens.h"

#include "app/screens/course_purchase/course_purchase_helper.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/screens/course_purchase/installment_screen.h"

namespace app {

void CoursePurchaseScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"InstallmentScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        const QVariant course = args.value(u"course"_qs);
        if (course.userType() != qMetaTypeId<AllCourseData>())
            throw std::invalid_argument("The screen needs a course");
        return new InstallmentScreen(course.value<AllCourseData>());
    });
    table.insert(u"FeaturedDiscountCoupons"_qs, [](const QVariantMap& args) -> QWidget* {
        const QVariant course = args.value(u"course"_qs);
        if (course.userType() != qMetaTypeId<AllCourseData>())
            throw std::invalid_argument("The strip needs a course");
        return new FeaturedDiscountCoupons(course.value<AllCourseData>());
    });
}

void CoursePurchaseScreens::registerOpeners(QHash<QString, ScreenRegistry::Opener>& table) {
    // Arguments: "course", "isLinkedCourse", "preSelectedPricingPlan", "selectedInstallmentPlans".
    table.insert(u"CoursePurchaseHelper.startPurchase"_qs, &CoursePurchaseHelper::open);
    // Arguments: "course".
    table.insert(u"CoursePurchaseHelper.buyCourseForFree"_qs, &CoursePurchaseHelper::openFree);
}

}  // namespace app
