/*
 * Converts the free live list through one envelope table used for both reading and writing.
 */
#include "app/models/free_course_live_upcoming_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Lists both "msg" and "message", which fill different members; "total" is listed too, so a reply
// without it fails although its value is not used.
const json::Fields<FreeCourseLiveUpcomingResponse> kFreeCourseLiveUpcomingResponseFields =
    json::envelope<FreeCourseLiveUpcomingResponse, E::status, E::msg, E::data, E::message, E::total>(
        "free live classes");

}  // namespace

FreeCourseLiveUpcomingResponse FreeCourseLiveUpcomingResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseLiveUpcomingResponseFields.read(map);
}

nlohmann::ordered_json FreeCourseLiveUpcomingResponse::toJson() const {
    return kFreeCourseLiveUpcomingResponseFields.write(*this);
}

}  // namespace app
