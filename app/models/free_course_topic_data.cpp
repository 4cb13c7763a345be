/*
 * Converts one topic of a free-class subject to and from JSON through a single key table.
 */
#include "app/models/free_course_topic_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Same shape as the subject table but with "topic" prefixes, so a subject object fails here for
// want of "topicid".
const json::Fields<FreeCourseTopicData> kFreeCourseTopicDataFields{
    "free-course topic",
    {
        {"topicid", &FreeCourseTopicData::topicid},
        {"topicname", &FreeCourseTopicData::topicname},
        {"topiclogo", &FreeCourseTopicData::topiclogo},
        {"sortingparam", &FreeCourseTopicData::sortingparam},
    }};

}  // namespace

FreeCourseTopicData FreeCourseTopicData::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseTopicDataFields.read(map);
}

nlohmann::ordered_json FreeCourseTopicData::toJson() const { return kFreeCourseTopicDataFields.write(*this); }

}  // namespace app
