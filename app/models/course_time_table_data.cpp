/*
 * Converts one time table class to and from JSON. A single table ties each key to a member, and
 * the member's type sets the kind of value expected, so fromJson and toJson hold no logic of their
 * own. The link lists are kept as raw JSON elements and are not turned into the typed link records
 * used elsewhere.
 */
#include "app/models/course_time_table_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// JSON keys are case-sensitive, so "Title" with its capital and "ytFlag" in camel case must stay
// as spelled among the snake-case keys. The member concept_ has a trailing underscore because
// concept is a keyword since C++20; its key has none. Flags mix kinds: low_latency_enabled is a
// bool and ytFlag an integer, while free_flag, save_flag and is_premiere are texts.
const json::Fields<CourseTimeTableData> kCourseTimeTableDataFields{
    "course time table class",
    {
        {"id", &CourseTimeTableData::id},
        {"Title", &CourseTimeTableData::title},
        {"material_type", &CourseTimeTableData::materialType},
        {"file_link", &CourseTimeTableData::fileLink},
        {"livestream_links", &CourseTimeTableData::livestreamLinks},
        {"low_latency_enabled", &CourseTimeTableData::lowLatencyEnabled},
        {"meeting_id", &CourseTimeTableData::meetingId},
        {"meeting_password", &CourseTimeTableData::meetingPassword},
        {"thumbnail", &CourseTimeTableData::thumbnail},
        {"course_id", &CourseTimeTableData::courseId},
        {"live_type", &CourseTimeTableData::liveType},
        {"live_status", &CourseTimeTableData::liveStatus},
        {"exam", &CourseTimeTableData::exam},
        {"subject", &CourseTimeTableData::subject},
        {"topic", &CourseTimeTableData::topic},
        {"concept", &CourseTimeTableData::concept_},
        {"section", &CourseTimeTableData::section},
        {"pdf_link", &CourseTimeTableData::pdfLink},
        {"pdf_link2", &CourseTimeTableData::pdfLink2},
        {"date_and_time", &CourseTimeTableData::dateAndTime},
        {"strtotime", &CourseTimeTableData::strtotime},
        {"download_link", &CourseTimeTableData::downloadLink},
        {"download_link2", &CourseTimeTableData::downloadLink2},
        {"download_links", &CourseTimeTableData::downloadLinks},
        {"links", &CourseTimeTableData::links},
        {"encrypted_links", &CourseTimeTableData::encryptedLinks},
        {"embed_url", &CourseTimeTableData::embedUrl},
        {"chat_status", &CourseTimeTableData::chatStatus},
        {"video_id", &CourseTimeTableData::videoId},
        {"ytFlag", &CourseTimeTableData::ytFlag},
        {"app_status", &CourseTimeTableData::appStatus},
        {"recording_schedule", &CourseTimeTableData::recordingSchedule},
        {"recording_hls", &CourseTimeTableData::recordingHls},
        {"media_id", &CourseTimeTableData::mediaId},
        {"free_flag", &CourseTimeTableData::freeFlag},
        {"open_outside_flag", &CourseTimeTableData::openOutsideFlag},
        {"is_premiere", &CourseTimeTableData::isPremiere},
        {"filter", &CourseTimeTableData::filter},
        {"filter_name", &CourseTimeTableData::filterName},
        {"special_course", &CourseTimeTableData::specialCourse},
        {"quiz_title_id", &CourseTimeTableData::quizTitleId},
        {"live_quiz_id", &CourseTimeTableData::liveQuizId},
        {"save_flag", &CourseTimeTableData::saveFlag},
        {"sortingparam", &CourseTimeTableData::sortingparam},
        {"live_rewind_enable", &CourseTimeTableData::liveRewindEnable},
    }};

}  // namespace

// Being strict, one missing required key fails the whole class instead of leaving a default in its
// member.
CourseTimeTableData CourseTimeTableData::fromJson(const nlohmann::ordered_json& map) {
    return kCourseTimeTableDataFields.read(map);
}

// The result includes "meeting_password" as held, so it needs the same care as the record when
// logged or stored.
nlohmann::ordered_json CourseTimeTableData::toJson() const { return kCourseTimeTableDataFields.write(*this); }

}  // namespace app
