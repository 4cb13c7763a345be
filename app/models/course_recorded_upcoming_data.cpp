/*
 * Converts a course's upcoming and recorded classes to and from JSON through one shared table.
 */
#include "app/models/course_recorded_upcoming_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The two lists hold different element types, CourseLiveData and CourseRecordData, so swapping the
// members would change the form each key expects.
const json::Fields<CourseRecordedUpcomingData> kCourseRecordedUpcomingDataFields{
    "recorded and upcoming classes",
    {
        {"upcoming", &CourseRecordedUpcomingData::upcoming},
        {"recorded", &CourseRecordedUpcomingData::recorded},
    }};

}  // namespace

CourseRecordedUpcomingData CourseRecordedUpcomingData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordedUpcomingDataFields.read(map);
}

nlohmann::ordered_json CourseRecordedUpcomingData::toJson() const {
    return kCourseRecordedUpcomingDataFields.write(*this);
}

}  // namespace app
