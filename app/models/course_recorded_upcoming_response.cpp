/*
 * Converts the reply around the recorded and upcoming classes to and from JSON, using a table
 * built from the common envelope members.
 */
#include "app/models/course_recorded_upcoming_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Here "data" is a single object holding two lists, not a list itself as in the other course
// replies.
const json::Fields<CourseRecordedUpcomingResponse> kCourseRecordedUpcomingResponseFields =
    json::envelope<CourseRecordedUpcomingResponse, E::status, E::msg, E::data, E::message, E::total>(
        "recorded and upcoming reply");

}  // namespace

CourseRecordedUpcomingResponse CourseRecordedUpcomingResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordedUpcomingResponseFields.read(map);
}

nlohmann::ordered_json CourseRecordedUpcomingResponse::toJson() const {
    return kCourseRecordedUpcomingResponseFields.write(*this);
}

}  // namespace app
