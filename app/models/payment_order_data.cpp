#include "app/models/payment_order_data.h"

#include "app/models/json_read.h"

namespace app {

PaymentOrderData PaymentOrderData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "payment order data");
    PaymentOrderData record;
    record.orderId = json::optText(map, "orderId").value_or(std::string());
    record.userId = json::optInteger(map, "userId").value_or(0);
    const json::Json* itemId = json::member(map, "itemId");
    record.itemId = itemId ? json::textForm(*itemId) : std::string();
    record.itemType = json::optInteger(map, "itemType").value_or(0);
    const json::Json* status = json::member(map, "status");
    record.status = paymentStatusFromString(status && status->is_string() ? status->get<std::string>()
                                                                           : std::optional<std::string>());
    record.createdAt = json::optText(map, "createdAt");
    return record;
}

nlohmann::ordered_json PaymentOrderData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "orderId", orderId);
    json::appendMember(out, "userId", userId);
    json::appendMember(out, "itemId", itemId);
    json::appendMember(out, "itemType", itemType);
    json::appendMember(out, "status", paymentStatusName(status));
    json::appendMember(out, "createdAt", json::textOrNull(createdAt));
    return out;
}

}  // namespace app
