#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/payment_item_type.h"

namespace app {

// What an order needs to know of a cart item.
struct CartItemSaleData {
    std::string itemid;
    // Stored as its wire code; a code outside the kinds fails the read.
    PaymentItemType itemtype = PaymentItemType::course;
    std::optional<std::int64_t> isStudymaterialSelected;
    std::optional<std::int64_t> isBookSelected;
    std::optional<std::string> pricingPlanId;
    std::optional<std::string> installmentNo;
    std::optional<std::string> upsellItems;
    std::optional<std::string> upsellPrices;

    static CartItemSaleData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CartItemSaleData&) const = default;
};

}  // namespace app
