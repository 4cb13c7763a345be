#include "app/models/faq_response.h"

#include "app/models/json_list.h"

namespace app {

FaqResponse FaqResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "faq response");
    FaqResponse record;
    record.message = json::optText(map, "message");
    record.status = json::optInteger(map, "status");
    if (json::member(map, "data")) record.data = json::requireListOf<FaqData>(map, "data");
    return record;
}

nlohmann::ordered_json FaqResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "message", json::textOrNull(message));
    json::appendMember(out, "status", status ? json::Json(*status) : json::Json(nullptr));
    json::appendMember(out, "data", json::listToJson(data));
    return out;
}

}  // namespace app
