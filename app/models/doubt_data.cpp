#include "app/models/doubt_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

DoubtData DoubtData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "doubt data");
    DoubtData record;
    record.id = json::requireText(map, "id");
    record.doubt = json::requireText(map, "doubt");
    record.examId = json::requireText(map, "exam_id");
    record.userId = json::requireText(map, "user_id");
    record.userName = json::requireText(map, "user_name");
    record.courseId = json::requireText(map, "course_id");
    record.teacherId = json::requireText(map, "teacher_id");
    record.teacherName = json::requireText(map, "teacher_name");
    record.image = json::requireText(map, "image");
    record.status = json::requireText(map, "status");
    record.timestamp = json::requireText(map, "timestamp");
    record.datetime = json::requireDateTime(map, "datetime");
    return record;
}

nlohmann::ordered_json DoubtData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "doubt", doubt);
    json::appendMember(out, "exam_id", examId);
    json::appendMember(out, "user_id", userId);
    json::appendMember(out, "user_name", userName);
    json::appendMember(out, "course_id", courseId);
    json::appendMember(out, "teacher_id", teacherId);
    json::appendMember(out, "teacher_name", teacherName);
    json::appendMember(out, "image", image);
    json::appendMember(out, "status", status);
    json::appendMember(out, "timestamp", timestamp);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    return out;
}

}  // namespace app
