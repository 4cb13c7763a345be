/*
 * Converts one stream link to and from JSON, with both directions driven by the same two-entry
 * table.
 */
#include "app/models/course_recorded_live_stream_link.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// A member added to the struct is neither read nor written until it has an entry here, though the
// defaulted equality compares it at once.
const json::Fields<CourseRecordedLiveStreamLink> kCourseRecordedLiveStreamLinkFields{
    "livestream link",
    {
        {"quality", &CourseRecordedLiveStreamLink::quality},
        {"path", &CourseRecordedLiveStreamLink::path},
    }};

}  // namespace

CourseRecordedLiveStreamLink CourseRecordedLiveStreamLink::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordedLiveStreamLinkFields.read(map);
}

nlohmann::ordered_json CourseRecordedLiveStreamLink::toJson() const {
    return kCourseRecordedLiveStreamLinkFields.write(*this);
}

}  // namespace app
