#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/models/discount_data_model.h"

namespace app {

// The reply of a coupon check: the coupon itself under "discount".
struct DiscountResponseModel {
    std::string status;
    DiscountDataModel discount;

    static DiscountResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DiscountResponseModel&) const = default;
};

}  // namespace app
