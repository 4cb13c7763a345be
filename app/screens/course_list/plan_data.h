#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/pricing_plan.h"

namespace app {

// One plan tier of the Lumcrest overview: "Basic", "Pro" or "Pro Max" over the course's first
// three pricing plans.
struct PlanData {
    QString name;
    QStringList features;
    PricingPlan plan;
    QColor light;
    QColor accent;

    // Up to three tiers; plans after the third are not offered.
    static std::vector<PlanData> getPlans(const AllCourseData& course);
    // The percent off as every card shows it ("17% Off"), from texts or numbers; none unless the
    // discount is valid.
    static std::optional<QString> discountOf(const AllCourseData::Value& mrp,
                                             const AllCourseData::Value& price);

    // "₹" and the plan's price; empty without one.
    QString price() const;
    // "₹" and the MRP when it is there and differs from the price.
    std::optional<QString> actualPrice() const;
    std::optional<QString> discount() const;
};

}  // namespace app
