/*
 * Converts a content list reply to and from JSON through one constant table of keys and members,
 * which both directions share.
 */
#include "app/models/course_record_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "msg" carries omittedWhenAbsent, to go with its optional member; a key changed here changes
// reading and writing together.
const json::Fields<CourseRecordResponse> kCourseRecordResponseFields{
    "content list",
    {
        {"status", &CourseRecordResponse::status},
        {"msg", &CourseRecordResponse::msg, json::omittedWhenAbsent},
        {"data", &CourseRecordResponse::data},
        {"message", &CourseRecordResponse::message},
        {"total", &CourseRecordResponse::total},
    }};

}  // namespace

CourseRecordResponse CourseRecordResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordResponseFields.read(map);
}

nlohmann::ordered_json CourseRecordResponse::toJson() const {
    return kCourseRecordResponseFields.write(*this);
}

}  // namespace app
