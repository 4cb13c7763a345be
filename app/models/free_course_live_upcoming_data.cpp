/*
 * Translates one live or upcoming free class between JSON and its struct. A single table pairs
 * each key with a member, and fromJson and toJson both go through it, so a new member needs an
 * entry here or it keeps its default after a read.
 */
#include "app/models/free_course_live_upcoming_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Keys are matched exactly: "Title" has a capital T, unlike the other keys. The member for
// "concept" ends in an underscore because `concept` is a keyword in C++20. Compared with the
// recorded-class table, this one has "strtotime" and lacks "ypdf_link2".
const json::Fields<FreeCourseLiveUpcomingData> kFreeCourseLiveUpcomingDataFields{
    "free live class",
    {
        {"id", &FreeCourseLiveUpcomingData::id},
        {"Title", &FreeCourseLiveUpcomingData::title},
        {"material_type", &FreeCourseLiveUpcomingData::materialType},
        {"file_link", &FreeCourseLiveUpcomingData::fileLink},
        {"thumbnail", &FreeCourseLiveUpcomingData::thumbnail},
        {"live_status", &FreeCourseLiveUpcomingData::liveStatus},
        {"exam_id", &FreeCourseLiveUpcomingData::examId},
        {"subject", &FreeCourseLiveUpcomingData::subject},
        {"topic", &FreeCourseLiveUpcomingData::topic},
        {"concept", &FreeCourseLiveUpcomingData::concept_},
        {"section", &FreeCourseLiveUpcomingData::section},
        {"date_and_time", &FreeCourseLiveUpcomingData::dateAndTime},
        {"strtotime", &FreeCourseLiveUpcomingData::strtotime},
        {"download_link", &FreeCourseLiveUpcomingData::downloadLink},
        {"recording_schedule", &FreeCourseLiveUpcomingData::recordingSchedule},
        {"ypdf_link", &FreeCourseLiveUpcomingData::ypdfLink},
        {"save_flag", &FreeCourseLiveUpcomingData::saveFlag},
    }};

}  // namespace

FreeCourseLiveUpcomingData FreeCourseLiveUpcomingData::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseLiveUpcomingDataFields.read(map);
}

nlohmann::ordered_json FreeCourseLiveUpcomingData::toJson() const {
    return kFreeCourseLiveUpcomingDataFields.write(*this);
}

}  // namespace app
