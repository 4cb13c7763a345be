/*
 * Converts a coupon to and from JSON, starting from either decoded JSON or raw text, with one
 * table behind both directions.
 */
#include "app/models/discount_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Members of type Value hold raw JSON, so a number 10 and a text "10" stay different and compare
// unequal. With keepsDefault, a missing "coupon_msg" leaves the struct's own initializer in place.
const json::Fields<DiscountDataModel> kDiscountDataModelFields{
    "coupon",
    {
        {"id", &DiscountDataModel::id},
        {"coupon_code", &DiscountDataModel::couponCode},
        {"percent_off", &DiscountDataModel::percentOff},
        {"flat_price", &DiscountDataModel::flatPrice},
        {"user_id", &DiscountDataModel::userId},
        {"item_type", &DiscountDataModel::itemType},
        {"item_id", &DiscountDataModel::itemId},
        {"coupon_type", &DiscountDataModel::couponType},
        {"count", &DiscountDataModel::count},
        {"maxcount", &DiscountDataModel::maxcount},
        {"expiry_date", &DiscountDataModel::expiryDate},
        {"coupon_msg", &DiscountDataModel::couponMsg, json::keepsDefault},
        {"maxdiscount", &DiscountDataModel::maxdiscount},
    }};

}  // namespace

DiscountDataModel DiscountDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kDiscountDataModelFields.read(map);
}

// Malformed text throws nlohmann's parse_error before fromJson runs, so callers face that as well
// as JsonReadError.
DiscountDataModel DiscountDataModel::fromRawJson(const std::string& text) {
    return fromJson(nlohmann::ordered_json::parse(text));
}

nlohmann::ordered_json DiscountDataModel::toJson() const { return kDiscountDataModelFields.write(*this); }

}  // namespace app
