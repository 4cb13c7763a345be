/*
 * Converts the free-class exam list in both directions through one envelope table.
 */
#include "app/models/free_courses_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Selects only three keys; adding E::msg or E::total would make replies without those keys fail.
const json::Fields<FreeCoursesResponse> kFreeCoursesResponseFields =
    json::envelope<FreeCoursesResponse, E::message, E::status, E::data>("free-course exams");

}  // namespace

FreeCoursesResponse FreeCoursesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCoursesResponseFields.read(map);
}

nlohmann::ordered_json FreeCoursesResponse::toJson() const { return kFreeCoursesResponseFields.write(*this); }

}  // namespace app
