#include "app/models/faq_data.h"

#include "app/models/json_read.h"

namespace app {

FaqData FaqData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "faq data");
    FaqData record;
    record.id = json::optText(map, "id");
    record.courseId = json::optText(map, "course_id");
    record.folderCourses = json::optText(map, "folder_courses");
    record.question = json::optText(map, "question");
    record.answer = json::optText(map, "answer");
    record.sortingparam = json::optText(map, "sortingparam");
    record.datetime = json::optText(map, "datetime");
    record.deleted = json::optText(map, "deleted");
    return record;
}

nlohmann::ordered_json FaqData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", json::textOrNull(id));
    json::appendMember(out, "course_id", json::textOrNull(courseId));
    json::appendMember(out, "folder_courses", json::textOrNull(folderCourses));
    json::appendMember(out, "question", json::textOrNull(question));
    json::appendMember(out, "answer", json::textOrNull(answer));
    json::appendMember(out, "sortingparam", json::textOrNull(sortingparam));
    json::appendMember(out, "datetime", json::textOrNull(datetime));
    json::appendMember(out, "deleted", json::textOrNull(deleted));
    return out;
}

}  // namespace app
