#pragma once

#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/installment_plan.h"
#include "app/models/pricing_plan.h"
#include "app/screens/routes/route.h"

namespace app {

struct InstallmentRoute {
    static constexpr QStringView name = u"InstallmentScreen";
    AllCourseData course;
};
QWidget* makeScreen(const InstallmentRoute& route);

// The strip of a course's featured coupons.
struct FeaturedDiscountCouponsRoute {
    static constexpr QStringView name = u"FeaturedDiscountCoupons";
    AllCourseData course;
};
QWidget* makeScreen(const FeaturedDiscountCouponsRoute& route);

// The purchase of a course: its plans asked for (unless chosen already), then the payment.
struct CoursePurchaseRoute {
    static constexpr QStringView name = u"CoursePurchaseHelper.startPurchase";
    AllCourseData course;
    bool isLinkedCourse = false;
    std::optional<PricingPlan> preSelectedPricingPlan;
    std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans;
};
void openRoute(QWidget* context, const CoursePurchaseRoute& route);

// The enrolment in a free course.
struct FreeCoursePurchaseRoute {
    static constexpr QStringView name = u"CoursePurchaseHelper.buyCourseForFree";
    AllCourseData course;
};
void openRoute(QWidget* context, const FreeCoursePurchaseRoute& route);

}  // namespace app
