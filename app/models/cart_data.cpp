/*
 * Turns the stored cart into a list of lines and back, and removes lines by value.
 */
#include "app/models/cart_data.h"

#include <algorithm>

#include "app/models/json_read.h"

namespace app {

CartData CartData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "cart");
    CartData cart;
    const nlohmann::ordered_json* items = json::member(map, "items");
    // A missing list has to return here, before requireArray insists on one.
    if (!items) return cart;
    for (const nlohmann::ordered_json& entry : json::requireArray(map, "items"))
        cart.items.push_back(CartItem::fromJson(json::requireObjectValue(entry, "cart item")));
    return cart;
}

nlohmann::ordered_json CartData::toJson() const {
    // Starting from an explicit array makes an empty cart write "items": [] instead of null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CartItem& item : items) list.push_back(item.toJson());
    return {{"items", std::move(list)}};
}

void CartData::removeItem(const CartItem& item) { std::erase(items, item); }

}  // namespace app
