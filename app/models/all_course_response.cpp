/*
 * Reads and writes the course list reply through one envelope table.
 */
#include "app/models/all_course_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Three parts are named for the three members; a member added to the struct needs its part here
// too, or it stays out of the JSON.
const json::Fields<AllCourseResponse> kAllCourseResponseFields =
    json::envelope<AllCourseResponse, E::message, E::status, E::data>("course list");

}  // namespace

AllCourseResponse AllCourseResponse::fromJson(const nlohmann::ordered_json& map) {
    return kAllCourseResponseFields.read(map);
}

nlohmann::ordered_json AllCourseResponse::toJson() const { return kAllCourseResponseFields.write(*this); }

}  // namespace app
