/*
 * Converts a subscription plan to and from JSON through one table that pairs each key with a
 * member. fromJson() and toJson() both go through that table, so a key renamed there changes for
 * reading and writing together.
 */
#include "app/models/subscription_plan.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// A member missing from this table would be neither read nor written, though operator== would
// still compare it.
const json::Fields<SubscriptionPlan> kSubscriptionPlanFields{
    "subscription plan",
    {
        {"id", &SubscriptionPlan::id},
        {"name", &SubscriptionPlan::name},
        {"mrp", &SubscriptionPlan::mrp},
        {"rzp_plan_id", &SubscriptionPlan::rzpPlanId},
        {"price", &SubscriptionPlan::price},
        {"validity", &SubscriptionPlan::validity},
        {"validity_type", &SubscriptionPlan::validityType},
        {"price_without_gst", &SubscriptionPlan::priceWithoutGst},
    }};

}  // namespace

SubscriptionPlan SubscriptionPlan::fromJson(const nlohmann::ordered_json& map) {
    return kSubscriptionPlanFields.read(map);
}

nlohmann::ordered_json SubscriptionPlan::toJson() const { return kSubscriptionPlanFields.write(*this); }

}  // namespace app
