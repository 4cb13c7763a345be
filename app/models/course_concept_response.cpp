/*
 * Reads and writes the concept reply through one table of envelope parts.
 */
#include "app/models/course_concept_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// "msg" and "message" are separate members, and neither stands in for the other when one is
// absent.
const json::Fields<CourseConceptResponse> kCourseConceptResponseFields =
    json::envelope<CourseConceptResponse, E::status, E::msg, E::data, E::message>("course concepts");

}  // namespace

CourseConceptResponse CourseConceptResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseConceptResponseFields.read(map);
}

nlohmann::ordered_json CourseConceptResponse::toJson() const {
    return kCourseConceptResponseFields.write(*this);
}

}  // namespace app
