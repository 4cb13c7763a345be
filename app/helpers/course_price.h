#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct AllCourseData;
struct InstallmentPlan;
struct PricingPlan;
struct SubscriptionPlan;

// The price rules of a course purchase.
class CoursePrice {
public:
    CoursePrice() = delete;

    // The amount, as text: the sum of the chosen instalments when there is a list (even an empty
    // one, "0.0"; an instalment price that does not read counts as 0), else the pricing plan's
    // price, else the subscription plan's, else the course's ("0" where one has none).
    static std::string calculateAmountForCourse(
        const AllCourseData& course, const std::optional<std::vector<InstallmentPlan>>& installments,
        const std::optional<PricingPlan>& pricingPlan,
        const std::optional<SubscriptionPlan>& subscriptionPlan);
    // The same steps with each one's "price_without_gst"; instalments sum as for the amount.
    static std::string calculatePriceWithoutGstForCourse(
        const AllCourseData& course, const std::optional<std::vector<InstallmentPlan>>& installments,
        const std::optional<PricingPlan>& pricingPlan,
        const std::optional<SubscriptionPlan>& subscriptionPlan);
};

}  // namespace app
