/*
 * Converts one cart line to and from JSON, nesting its two halves differently.
 */
#include "app/models/cart_item.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The metadata is JSON text inside JSON: {"name":"A"} is stored as the string "{\"name\":\"A\"}".
// Reading therefore takes a text and parses it a second time, and a plain object here is refused.
const json::Codec<CartItemMetaData> kCartMetaDataText{
    [](const json::Json& object, std::string_view key) {
        return CartItemMetaData::fromJson(json::requireText(object, key));
    },
    [](const CartItemMetaData& metaData) { return json::Json(metaData.toJson()); }};

const json::Fields<CartItem> kCartItemFields{"cart item",
                                             {
                                                 {"metaData", &CartItem::metaData, kCartMetaDataText},
                                                 {"saleData", &CartItem::saleData},
                                             }};

}  // namespace

CartItem CartItem::fromJson(const nlohmann::ordered_json& map) { return kCartItemFields.read(map); }

nlohmann::ordered_json CartItem::toJson() const { return kCartItemFields.write(*this); }

}  // namespace app
