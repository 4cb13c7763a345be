#include "app/models/update_response.h"

#include "app/models/json_read.h"

namespace app {

UpdateResponse UpdateResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "profile update reply");
    return {json::requireInteger(map, "status"), json::requireText(map, "message"), json::requireText(map, "data")};
}

nlohmann::ordered_json UpdateResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", data);
    return out;
}

}  // namespace app
