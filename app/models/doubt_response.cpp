#include "app/models/doubt_response.h"

#include "app/models/json_list.h"

namespace app {

DoubtResponse DoubtResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt response");
    DoubtResponse record;
    record.status = json::requireInteger(map, "status");
    record.msg = json::optText(map, "msg").value_or(json::optText(map, "message").value_or(std::string()));
    record.data = json::requireListOf<DoubtData>(map, "data");
    record.message = json::requireText(map, "message");
    return record;
}

nlohmann::ordered_json DoubtResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "msg", msg);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "message", message);
    return out;
}

}  // namespace app
