/*
 * Converts one download link to and from JSON; a single table pairs each key with its member, so
 * the two directions use the same keys.
 */
#include "app/models/course_recorded_download_link.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// fileSize is the only optional member, so a missing size stays distinct from a size of 0.
const json::Fields<CourseRecordedDownloadLink> kCourseRecordedDownloadLinkFields{
    "download link",
    {
        {"bitrate", &CourseRecordedDownloadLink::bitrate},
        {"quality", &CourseRecordedDownloadLink::quality},
        {"file_size", &CourseRecordedDownloadLink::fileSize},
        {"path", &CourseRecordedDownloadLink::path},
    }};

}  // namespace

CourseRecordedDownloadLink CourseRecordedDownloadLink::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordedDownloadLinkFields.read(map);
}

nlohmann::ordered_json CourseRecordedDownloadLink::toJson() const {
    return kCourseRecordedDownloadLinkFields.write(*this);
}

}  // namespace app
