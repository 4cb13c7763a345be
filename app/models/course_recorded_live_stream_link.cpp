#include "app/models/course_recorded_live_stream_link.h"

#include "app/models/json_read.h"

namespace app {

CourseRecordedLiveStreamLink CourseRecordedLiveStreamLink::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "livestream link");
    return {json::requireText(map, "quality"), json::requireText(map, "path")};
}

nlohmann::ordered_json CourseRecordedLiveStreamLink::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    json::appendMember(out, "quality", quality);
    json::appendMember(out, "path", path);
    return out;
}

}  // namespace app
