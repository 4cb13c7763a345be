/*
 * Converts the displayed part of a cart item between the struct, a JSON object and JSON text; the
 * text functions are thin layers over the map ones.
 */
#include "app/models/cart_item_meta_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<CartItemMetaData> kCartItemMetaDataFields{
    "cart item metadata",
    {
        {"name", &CartItemMetaData::name},
        {"actualPrice", &CartItemMetaData::actualPrice},
        {"mrp", &CartItemMetaData::mrp},
        {"priceKicker", &CartItemMetaData::priceKicker},
        {"thumbnail", &CartItemMetaData::thumbnail},
    }};

}  // namespace

CartItemMetaData CartItemMetaData::fromMap(const nlohmann::ordered_json& map) {
    return kCartItemMetaDataFields.read(map);
}

CartItemMetaData CartItemMetaData::fromJson(const std::string& text) {
    // Malformed text throws the JSON library's parse_error here, before any field is read.
    const nlohmann::ordered_json map = nlohmann::ordered_json::parse(text);
    // Text such as "[1]" parses well but is not an object, so it is refused here.
    json::requireObjectValue(map, "cart item metadata");
    return fromMap(map);
}

nlohmann::ordered_json CartItemMetaData::toMap() const { return kCartItemMetaDataFields.write(*this); }

std::string CartItemMetaData::toJson() const { return toMap().dump(); }

}  // namespace app
