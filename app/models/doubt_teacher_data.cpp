#include "app/models/doubt_teacher_data.h"

#include "app/models/json_read.h"

namespace app {

DoubtTeacherData DoubtTeacherData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt teacher data");
    DoubtTeacherData record;
    record.id = json::requireText(map, "id");
    record.name = json::requireText(map, "name");
    return record;
}

nlohmann::ordered_json DoubtTeacherData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "name", name);
    return out;
}

}  // namespace app
