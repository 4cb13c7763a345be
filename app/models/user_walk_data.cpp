#include "app/models/user_walk_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

UserWalkData UserWalkData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "user walk data");
    UserWalkData record;
    record.id = json::requireText(map, "id");
    record.userId = json::requireText(map, "user_id");
    record.noOfSteps = json::requireText(map, "no_of_steps");
    record.walkingTime = json::requireText(map, "walking_time");
    record.datetime = json::requireDateTime(map, "datetime");
    record.enable = json::requireText(map, "enable");
    return record;
}

nlohmann::ordered_json UserWalkData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "user_id", userId);
    json::appendMember(out, "no_of_steps", noOfSteps);
    json::appendMember(out, "walking_time", walkingTime);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    json::appendMember(out, "enable", enable);
    return out;
}

}  // namespace app
