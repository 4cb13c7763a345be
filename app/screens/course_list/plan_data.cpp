/*
 * Turns a course's pricing plans into display tiers and formats their prices and discounts. Tiers
 * are assigned purely by position in the plan list, so the order of that list decides which plan
 * is called what. The price texts treat a missing value and a stored null alike.
 */
#include "app/screens/course_list/plan_data.h"

#include <cmath>

#include "app/helpers/ui_helper.h"
#include "app/screens/course_list/all_course_card.h"

namespace app {
namespace {

// Built once on first use and shared by the tiers; getPlans() appends to a copy.
const QStringList& basicFeatures() {
    static const QStringList features{u"Recorded Lectures by top faculties"_qs,
                                      u"24*7 Doubt Support"_qs,
                                      u"DPPs with Video Solution"_qs,
                                      u"Class notes & Handwritten Notes"_qs,
                                      u"Regular Test & AITS"_qs,
                                      u"Free access of all upcoming versions"_qs,
                                      u"Infinite Practice"_qs,
                                      u"Preparation Meter"_qs};
    return features;
}

// A value can be absent or hold an explicit null, and both count as no value.
bool present(const AllCourseData::Value& value) { return value && !value->is_null(); }

}  // namespace

std::vector<PlanData> PlanData::getPlans(const AllCourseData& course) {
    std::vector<PlanData> tiers;
    if (!course.pricingPlans) return tiers;
    const auto& plans = *course.pricingPlans;
    const QStringList maxFeatures =
        basicFeatures() +
        QStringList{u"1 to 1 Mentorship"_qs, u"Career Guidance"_qs, u"Mock Test"_qs, u"Doubt Ai"_qs};
    // Each check stands alone, so two plans give "Basic" and "Pro", and four plans give three
    // tiers. The third tier lists twelve features, the eight basic ones plus four more.
    if (!plans.empty())
        tiers.push_back({u"Basic"_qs, basicFeatures(), plans[0], QColor(0xE8F5E9), QColor(0x2E7D32)});
    if (plans.size() >= 2)
        tiers.push_back({u"Pro"_qs, basicFeatures(), plans[1], QColor(0xE3F2FD), QColor(0x1565C0)});
    if (plans.size() >= 3)
        tiers.push_back({u"Pro Max"_qs, maxFeatures, plans[2], QColor(0xFFF3E0), QColor(0xEF6C00)});
    return tiers;
}

std::optional<QString> PlanData::discountOf(const AllCourseData::Value& mrp,
                                            const AllCourseData::Value& price) {
    if (!present(mrp) || !present(price)) return std::nullopt;
    // The same discount as every card shows.
    const QString text = UIHelper::discountText(AllCourseCard::text(price), AllCourseCard::text(mrp));
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QString PlanData::price() const {
    if (!present(plan.price)) return {};
    return u"\u20B9"_qs + AllCourseCard::text(plan.price);
}

std::optional<QString> PlanData::actualPrice() const {
    // An MRP equal to the price would strike out the same amount, so it counts as none.
    if (!present(plan.mrp) || plan.mrp == plan.price) return std::nullopt;
    return u"\u20B9"_qs + AllCourseCard::text(plan.mrp);
}

std::optional<QString> PlanData::discount() const { return discountOf(plan.mrp, plan.price); }

}  // namespace app
