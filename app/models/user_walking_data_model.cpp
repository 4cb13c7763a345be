#include "app/models/user_walking_data_model.h"

#include "app/models/json_list.h"

namespace app {

UserWalkingDataModel UserWalkingDataModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "user walking data model");
    UserWalkingDataModel record;
    record.status = json::requireInteger(map, "status");
    record.msg = json::requireText(map, "msg");
    record.data = json::requireListOf<UserWalkData>(map, "data");
    record.message = json::requireText(map, "message");
    return record;
}

nlohmann::ordered_json UserWalkingDataModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "msg", msg);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "message", message);
    return out;
}

}  // namespace app
