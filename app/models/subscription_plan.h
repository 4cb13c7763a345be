#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// A recurring plan of the payment gateway offered for a course. Every member is text or absent.
struct SubscriptionPlan {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> mrp;
    std::optional<std::string> rzpPlanId;
    std::optional<std::string> price;
    std::optional<std::string> validity;
    std::optional<std::string> validityType;
    std::optional<std::string> priceWithoutGst;

    // Fails with JsonReadError when a member is neither text nor null.
    static SubscriptionPlan fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;

    bool operator==(const SubscriptionPlan&) const = default;
};

}  // namespace app
