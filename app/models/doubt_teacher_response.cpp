#include "app/models/doubt_teacher_response.h"

#include "app/models/json_list.h"

namespace app {

DoubtTeacherResponse DoubtTeacherResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt teacher response");
    DoubtTeacherResponse record;
    record.status = json::requireInteger(map, "status");
    record.message = json::requireText(map, "message");
    record.data = json::requireListOf<DoubtTeacherData>(map, "data");
    return record;
}

nlohmann::ordered_json DoubtTeacherResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", json::listToJson(data));
    return out;
}

}  // namespace app
