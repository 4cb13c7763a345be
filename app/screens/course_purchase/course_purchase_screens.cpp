/*
 * Connects the course purchase routes to what they open: the instalment and coupon routes each
 * produce a new widget, while the two purchase routes produce none and start a helper flow on the
 * given context.
 */
#include "app/screens/course_purchase/course_purchase_helper.h"
#include "app/screens/course_purchase/featured_discount_coupons.h"
#include "app/screens/course_purchase/installment_screen.h"
#include "app/screens/routes/course_purchase_routes.h"

namespace app {

QWidget* makeScreen(const InstallmentRoute& route) { return new InstallmentScreen(route.course); }

QWidget* makeScreen(const FeaturedDiscountCouponsRoute& route) {
    return new FeaturedDiscountCoupons(route.course);
}

void openRoute(QWidget* context, const CoursePurchaseRoute& route) {
    CoursePurchaseHelper::startPurchase(context, route.course, route.isLinkedCourse,
                                        route.preSelectedPricingPlan, route.selectedInstallmentPlans);
}

void openRoute(QWidget* context, const FreeCoursePurchaseRoute& route) {
    // No callback is passed, so the outcome shows only in the helper's messages and navigation.
    CoursePurchaseHelper::buyCourseForFree(context, route.course);
}

}  // namespace app
