/*
 * Converts one subject topic to and from JSON through a table used in both directions.
 */
#include "app/models/course_topic_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// sortingparam is a double here but a text in the subject and sub-category records: a sent 3 is
// held as 3.0.
const json::Fields<CourseTopicData> kCourseTopicDataFields{
    "course topic",
    {
        {"topicid", &CourseTopicData::topicid},
        {"topic_name", &CourseTopicData::topicName},
        {"topic_logo", &CourseTopicData::topicLogo},
        {"sortingparam", &CourseTopicData::sortingparam},
    }};

}  // namespace

CourseTopicData CourseTopicData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseTopicDataFields.read(map);
}

nlohmann::ordered_json CourseTopicData::toJson() const { return kCourseTopicDataFields.write(*this); }

}  // namespace app
