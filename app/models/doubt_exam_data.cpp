#include "app/models/doubt_exam_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

DoubtExamData DoubtExamData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt exam data");
    DoubtExamData record;
    record.id = json::requireText(map, "id");
    record.examName = json::requireText(map, "exam_name");
    record.status = json::requireText(map, "status");
    record.datetime = json::requireDateTime(map, "datetime");
    return record;
}

nlohmann::ordered_json DoubtExamData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "exam_name", examName);
    json::appendMember(out, "status", status);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    return out;
}

}  // namespace app
