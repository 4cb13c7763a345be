/*
 * Converts a coupon check's reply to and from JSON, with the coupon as a nested record.
 */
#include "app/models/discount_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The status is a text in this reply, while the course replies hold an integer, so the two cannot
// be compared alike.
const json::Fields<DiscountResponseModel> kDiscountResponseFields{
    "coupon reply",
    {
        {"status", &DiscountResponseModel::status},
        {"discount", &DiscountResponseModel::discount},
    }};

}  // namespace

DiscountResponseModel DiscountResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kDiscountResponseFields.read(map);
}
nlohmann::ordered_json DiscountResponseModel::toJson() const { return kDiscountResponseFields.write(*this); }

}  // namespace app
