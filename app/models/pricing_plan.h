#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// clang-format off
#define VELMORA_PRICING_PLAN_KEYS(X) \
    X(id, "id") X(price, "price") X(validity, "validity") \
    X(mrp, "mrp") X(validityType, "validity_type") X(priceWithoutGst, "price_without_gst")
// clang-format on

// One validity period of a course at its own price: every member kept as received (absent for missing or
// null) and written back unchanged, in the key order above.
struct PricingPlan {
    using Value = std::optional<nlohmann::ordered_json>;
#define VELMORA_RECORD_MEMBER(field, key) Value field;
    VELMORA_PRICING_PLAN_KEYS(VELMORA_RECORD_MEMBER)
#undef VELMORA_RECORD_MEMBER

    // Fails with JsonReadError only when `map` is not an object.
    static PricingPlan fromMap(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toMap() const;
    // The JSON text of toMap(), as the order requests carry a plan.
    std::string toJson() const;

    bool operator==(const PricingPlan&) const = default;
};

}  // namespace app
