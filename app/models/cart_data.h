#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/cart_item.h"

namespace app {

// The cart kept on the device under "CART".
struct CartData {
    std::vector<CartItem> items;

    // "items" absent or null: an empty cart; each element must be an object.
    static CartData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Removes every line equal to `item`, duplicates too.
    void removeItem(const CartItem& item);
    bool operator==(const CartData&) const = default;
};

}  // namespace app
