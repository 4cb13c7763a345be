#include "app/models/payment_status_response_model.h"

#include "app/models/json_read.h"

namespace app {

PaymentStatusResponseModel PaymentStatusResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "payment status response");
    PaymentStatusResponseModel record;
    record.status = json::optInteger(map, "status").value_or(200);
    record.message = json::optText(map, "message").value_or(json::optText(map, "msg").value_or(std::string()));
    if (const json::Json* data = json::member(map, "data")) record.data = PaymentOrderData::fromJson(*data);
    return record;
}

nlohmann::ordered_json PaymentStatusResponseModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", data ? data->toJson() : json::Json(nullptr));
    return out;
}

}  // namespace app
