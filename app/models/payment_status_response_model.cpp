/*
 * Converts the reply of an order's status check between JSON and its struct through one table.
 */
#include "app/models/payment_status_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "status" keeps the member's initial 200 when the key is absent, so changing that initializer in
// the struct also changes what a reply without a status means.
const json::Fields<PaymentStatusResponseModel> kPaymentStatusResponseModelFields{
    "payment status response",
    {
        {"status", &PaymentStatusResponseModel::status, json::keepsDefault},
        {"message", &PaymentStatusResponseModel::message, json::orFrom("msg")},
        {"data", &PaymentStatusResponseModel::data},
    }};

}  // namespace

PaymentStatusResponseModel PaymentStatusResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kPaymentStatusResponseModelFields.read(map);
}

nlohmann::ordered_json PaymentStatusResponseModel::toJson() const {
    return kPaymentStatusResponseModelFields.write(*this);
}

}  // namespace app
