/*
 * Reads and writes a course's two class lists through one table.
 */
#include "app/models/course_live_upcoming_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Both members have the same type, so exchanging them would compile and pass running classes off
// as scheduled.
const json::Fields<CourseLiveUpcomingData> kCourseLiveUpcomingDataFields{
    "live and upcoming classes",
    {
        {"upcoming", &CourseLiveUpcomingData::upcoming},
        {"live", &CourseLiveUpcomingData::live},
    }};

}  // namespace

CourseLiveUpcomingData CourseLiveUpcomingData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseLiveUpcomingDataFields.read(map);
}

nlohmann::ordered_json CourseLiveUpcomingData::toJson() const {
    return kCourseLiveUpcomingDataFields.write(*this);
}

}  // namespace app
