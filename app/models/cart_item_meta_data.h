#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What the cart shows of an item; prices are decimal texts.
struct CartItemMetaData {
    std::string name;
    std::string actualPrice;
    std::string mrp;
    // A percentage of the price; "0", "0.00", blank or a text with "-" mean none.
    std::string priceKicker;
    std::optional<std::string> thumbnail;

    static CartItemMetaData fromMap(const nlohmann::ordered_json& map);
    // From the JSON text of an object.
    static CartItemMetaData fromJson(const std::string& text);
    nlohmann::ordered_json toMap() const;
    // The JSON text of toMap().
    std::string toJson() const;
    bool operator==(const CartItemMetaData&) const = default;
};

}  // namespace app
