/*
 * Reads and writes the live-and-upcoming reply through one table that serves both directions.
 */
#include "app/models/course_live_upcoming_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Here "data" is one object holding both class lists, not a list itself. "total" is read as its
// own member and is not counted from those lists.
const json::Fields<CourseLiveUpcomingResponse> kCourseLiveUpcomingResponseFields{
    "live and upcoming reply",
    {
        {"status", &CourseLiveUpcomingResponse::status},
        {"msg", &CourseLiveUpcomingResponse::msg},
        {"data", &CourseLiveUpcomingResponse::data},
        {"message", &CourseLiveUpcomingResponse::message},
        {"total", &CourseLiveUpcomingResponse::total},
    }};

}  // namespace

CourseLiveUpcomingResponse CourseLiveUpcomingResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCourseLiveUpcomingResponseFields.read(map);
}

nlohmann::ordered_json CourseLiveUpcomingResponse::toJson() const {
    return kCourseLiveUpcomingResponseFields.write(*this);
}

}  // namespace app
