#include "app/models/telegram_response.h"

#include "app/models/json_list.h"

namespace app {

TelegramResponse TelegramResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "telegram response");
    TelegramResponse record;
    record.status = json::requireInteger(map, "status");
    record.message = json::requireText(map, "message");
    record.data = json::requireListOf<TelegramData>(map, "data");
    return record;
}

nlohmann::ordered_json TelegramResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", json::listToJson(data));
    return out;
}

}  // namespace app
