/*
 * Converts the order details of a cart item to and from JSON through one table, with a codec for
 * the item type because it is an enum in memory and an integer on the wire.
 */
#include "app/models/cart_item_sale_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Reading demands an integer and then maps it to a kind; writing applies paymentItemTypeValue, so
// the two mappings must stay inverse or stored carts would come back with another type.
const json::Codec<PaymentItemType> kCartItemTypeCodec{
    [](const json::Json& object, std::string_view key) {
        return paymentItemTypeFromJson(json::requireInteger(object, key));
    },
    [](const PaymentItemType& type) { return json::Json(paymentItemTypeValue(type)); }};

const json::Fields<CartItemSaleData> kCartItemSaleDataFields{
    "cart item sale data",
    {
        {"itemid", &CartItemSaleData::itemid},
        {"itemtype", &CartItemSaleData::itemtype, kCartItemTypeCodec},
        {"is_studymaterial_selected", &CartItemSaleData::isStudymaterialSelected},
        {"is_book_selected", &CartItemSaleData::isBookSelected},
        {"pricing_plan_id", &CartItemSaleData::pricingPlanId},
        {"installment_no", &CartItemSaleData::installmentNo},
        {"upsell_items", &CartItemSaleData::upsellItems},
        {"upsell_prices", &CartItemSaleData::upsellPrices},
    }};

}  // namespace

CartItemSaleData CartItemSaleData::fromJson(const nlohmann::ordered_json& map) {
    return kCartItemSaleDataFields.read(map);
}

nlohmann::ordered_json CartItemSaleData::toJson() const { return kCartItemSaleDataFields.write(*this); }

}  // namespace app
