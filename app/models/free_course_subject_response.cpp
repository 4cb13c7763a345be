/*
 * Converts the subject list reply in both directions through one envelope table.
 */
#include "app/models/free_course_subject_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// "total" is not among the keys, so a reply that sends one has no member to hold it and toJson
// cannot give it back.
const json::Fields<FreeCourseSubjectResponse> kFreeCourseSubjectResponseFields =
    json::envelope<FreeCourseSubjectResponse, E::status, E::msg, E::data, E::message>("free-course subjects");

}  // namespace

FreeCourseSubjectResponse FreeCourseSubjectResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseSubjectResponseFields.read(map);
}

nlohmann::ordered_json FreeCourseSubjectResponse::toJson() const {
    return kFreeCourseSubjectResponseFields.write(*this);
}

}  // namespace app
