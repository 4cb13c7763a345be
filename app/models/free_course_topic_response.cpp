/*
 * Converts the topic list reply in both directions through one envelope table.
 */
#include "app/models/free_course_topic_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Needs the same four keys as the subject list; only the row type of `data` and the label differ.
const json::Fields<FreeCourseTopicResponse> kFreeCourseTopicResponseFields =
    json::envelope<FreeCourseTopicResponse, E::status, E::msg, E::data, E::message>("free-course topics");

}  // namespace

FreeCourseTopicResponse FreeCourseTopicResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseTopicResponseFields.read(map);
}

nlohmann::ordered_json FreeCourseTopicResponse::toJson() const {
    return kFreeCourseTopicResponseFields.write(*this);
}

}  // namespace app
