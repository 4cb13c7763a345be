#include "app/models/custom_response_model.h"

#include "app/models/json_read.h"

namespace app {

CustomResponseModel CustomResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "reply");
    CustomResponseModel reply;
    reply.status = json::requireInteger(map, "status");
    if (map.contains("message"))
        reply.message = json::optText(map, "message").value_or(std::string());
    else if (map.contains("msg"))
        reply.message = json::optText(map, "msg").value_or(std::string());
    reply.data = json::optValue(map, "data");
    return reply;
}

nlohmann::ordered_json CustomResponseModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", json::valueOrNull(data));
    return out;
}

}  // namespace app
