#include "app/models/slider_response.h"

#include "app/models/json_list.h"

namespace app {

SliderResponse SliderResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "slider response");
    SliderResponse record;
    record.message = json::requireText(map, "message");
    record.status = json::requireInteger(map, "status");
    record.data = json::requireListOf<SliderData>(map, "data");
    record.total = json::requireInteger(map, "total");
    return record;
}

nlohmann::ordered_json SliderResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "message", message);
    json::appendMember(out, "status", status);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "total", total);
    return out;
}

}  // namespace app
