/*
 * Converts a course's subject list and its envelope to and from JSON through one shared table.
 */
#include "app/models/course_subject_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The template arguments choose the envelope members; "total" is not among them, as the struct has
// none.
const json::Fields<CourseSubjectResponse> kCourseSubjectResponseFields =
    json::envelope<CourseSubjectResponse, E::status, E::msg, E::data, E::message>("course subjects");

}  // namespace

CourseSubjectResponse CourseSubjectResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseSubjectResponseFields.read(map);
}

nlohmann::ordered_json CourseSubjectResponse::toJson() const {
    return kCourseSubjectResponseFields.write(*this);
}

}  // namespace app
