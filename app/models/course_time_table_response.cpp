/*
 * Converts a time table reply, a list of classes in the common envelope, to and from JSON.
 */
#include "app/models/course_time_table_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// E::total is named here, unlike in the subject and topic replies, because this struct has a total
// member to fill.
const json::Fields<CourseTimeTableResponse> kCourseTimeTableResponseFields =
    json::envelope<CourseTimeTableResponse, E::status, E::msg, E::data, E::message, E::total>(
        "course time table");

}  // namespace

CourseTimeTableResponse CourseTimeTableResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseTimeTableResponseFields.read(map);
}

nlohmann::ordered_json CourseTimeTableResponse::toJson() const {
    return kCourseTimeTableResponseFields.write(*this);
}

}  // namespace app
