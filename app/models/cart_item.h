#pragma once

#include <nlohmann/json.hpp>

#include "app/models/cart_item_meta_data.h"
#include "app/models/cart_item_sale_data.h"

namespace app {

// One line of the cart: "metaData" is stored as its own JSON text, "saleData" as an object.
struct CartItem {
    CartItemMetaData metaData;
    CartItemSaleData saleData;

    static CartItem fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CartItem&) const = default;
};

}  // namespace app
