/*
 * Picks one source for a course's price and gives its value as text. Both public methods walk the
 * same chain and return at the first source present, so a plan without a price gives "0" rather
 * than the course's own price. The helpers above them turn the differently typed price fields into
 * text and add up instalments.
 */
#include "app/helpers/course_price.h"

#include "app/models/all_course_data.h"
#include "app/models/json_read.h"
#include "app/models/money.h"
#include "app/models/number_text.h"

namespace app {
namespace {

// For prices kept as raw JSON: an absent value and an explicit JSON null both give "0".
std::string coursePriceText(const std::optional<nlohmann::ordered_json>& value) {
    return value && !value->is_null() ? json::textForm(*value) : std::string("0");
}

// Only an absent value becomes "0"; an empty string is passed on as it is.
std::string coursePriceText(const std::optional<std::string>& value) { return value.value_or("0"); }

// An instalment price that does not read counts as nothing.
std::string coursePriceInstalmentSum(const std::vector<InstallmentPlan>& installments) {
    // Prices of 100, one that does not read, and 50 add up to 150.
    Money sum;
    for (const InstallmentPlan& plan : installments)
        sum += Money::parse(number_text::decimalText(plan.insPrice)).value_or(Money());
    return sum.text();
}

}  // namespace

std::string CoursePrice::calculateAmountForCourse(
    const AllCourseData& course, const std::optional<std::vector<InstallmentPlan>>& installments,
    const std::optional<PricingPlan>& pricingPlan, const std::optional<SubscriptionPlan>& subscriptionPlan) {
    if (installments) return coursePriceInstalmentSum(*installments);
    if (pricingPlan) return coursePriceText(pricingPlan->price);
    if (subscriptionPlan) return coursePriceText(subscriptionPlan->price);
    return coursePriceText(course.price);
}

// Keep the order of these checks equal to calculateAmountForCourse(), or the two figures may
// describe different plans.
std::string CoursePrice::calculatePriceWithoutGstForCourse(
    const AllCourseData& course, const std::optional<std::vector<InstallmentPlan>>& installments,
    const std::optional<PricingPlan>& pricingPlan, const std::optional<SubscriptionPlan>& subscriptionPlan) {
    if (installments) return coursePriceInstalmentSum(*installments);
    if (pricingPlan) return coursePriceText(pricingPlan->priceWithoutGst);
    if (subscriptionPlan) return coursePriceText(subscriptionPlan->priceWithoutGst);
    return coursePriceText(course.priceWithoutGst);
}

}  // namespace app
