/*
 * Converts a subject's topic list and its envelope to and from JSON through one shared table.
 */
#include "app/models/course_topic_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Four envelope members are chosen, matching the struct; a reply's "total" has no member to go to.
const json::Fields<CourseTopicResponse> kCourseTopicResponseFields =
    json::envelope<CourseTopicResponse, E::status, E::msg, E::data, E::message>("course topics");

}  // namespace

CourseTopicResponse CourseTopicResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseTopicResponseFields.read(map);
}

nlohmann::ordered_json CourseTopicResponse::toJson() const { return kCourseTopicResponseFields.write(*this); }

}  // namespace app
