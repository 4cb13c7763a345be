/*
 * Translates one recorded free class or document between JSON and its struct, with one table
 * serving both directions. The links pass through as the texts that were sent, so whoever opens
 * one has to decipher it first.
 */
#include "app/models/free_course_recorded_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Close to the live-class table but not interchangeable with it: "ypdf_link2" is required here and
// "strtotime" is not read. A live-class object without "ypdf_link2" therefore fails this read,
// even if the other keys match.
const json::Fields<FreeCourseRecordedData> kFreeCourseRecordedDataFields{
    "free recorded class",
    {
        {"id", &FreeCourseRecordedData::id},
        {"Title", &FreeCourseRecordedData::title},
        {"material_type", &FreeCourseRecordedData::materialType},
        {"file_link", &FreeCourseRecordedData::fileLink},
        {"thumbnail", &FreeCourseRecordedData::thumbnail},
        {"live_status", &FreeCourseRecordedData::liveStatus},
        {"exam_id", &FreeCourseRecordedData::examId},
        {"subject", &FreeCourseRecordedData::subject},
        {"topic", &FreeCourseRecordedData::topic},
        {"concept", &FreeCourseRecordedData::concept_},
        {"section", &FreeCourseRecordedData::section},
        {"date_and_time", &FreeCourseRecordedData::dateAndTime},
        {"download_link", &FreeCourseRecordedData::downloadLink},
        {"recording_schedule", &FreeCourseRecordedData::recordingSchedule},
        {"ypdf_link", &FreeCourseRecordedData::ypdfLink},
        {"ypdf_link2", &FreeCourseRecordedData::ypdfLink2},
        {"save_flag", &FreeCourseRecordedData::saveFlag},
    }};

}  // namespace

FreeCourseRecordedData FreeCourseRecordedData::fromJson(const nlohmann::ordered_json& map) {
    return kFreeCourseRecordedDataFields.read(map);
}

nlohmann::ordered_json FreeCourseRecordedData::toJson() const {
    return kFreeCourseRecordedDataFields.write(*this);
}

}  // namespace app
