/*
 * Converts the free recorded list in both directions through one envelope table.
 */
#include "app/models/free_course_recorded_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Takes the same five keys as the live list, but the rows in `data` are FreeCourseRecordedData, so
// the two replies cannot be swapped.
const json::Fields<FreeCourseRecordedResponse> kFreeCourseRecordedResponseFields =
    json::envelope<FreeCourseRecordedResponse, E::status, E::msg, E::data, E::message, E::total>(
        "free recorded classes");

}  // namespace

FreeCourseRecordedResponse FreeCourseRecordedResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseRecordedResponseFields.read(map);
}

nlohmann::ordered_json FreeCourseRecordedResponse::toJson() const {
    return kFreeCourseRecordedResponseFields.write(*this);
}

}  // namespace app
