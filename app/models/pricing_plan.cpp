/*
 * Generates the plan's read and write table from the same macro list that declares its members, so
 * one list drives all three.
 */
#include "app/models/pricing_plan.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each list entry becomes a row: X(mrp, "mrp") expands to {"mrp", &PricingPlan::mrp}.
const json::Fields<PricingPlan> kPricingPlanFields{"pricing plan",
                                                   {
#define VELMORA_RECORD_FIELD(field, key) {key, &PricingPlan::field},
                                                       VELMORA_PRICING_PLAN_KEYS(VELMORA_RECORD_FIELD)
#undef VELMORA_RECORD_FIELD
                                                   }};

}  // namespace

PricingPlan PricingPlan::fromMap(const nlohmann::ordered_json& map) { return kPricingPlanFields.read(map); }

nlohmann::ordered_json PricingPlan::toMap() const { return kPricingPlanFields.write(*this); }

// Without arguments dump() gives unindented text, and it throws when a string is not valid UTF-8.
std::string PricingPlan::toJson() const { return toMap().dump(); }

}  // namespace app
