#include "app/models/course_recorded_download_link.h"

#include "app/models/json_read.h"

namespace app {

CourseRecordedDownloadLink CourseRecordedDownloadLink::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "download link");
    return {json::requireText(map, "bitrate"), json::requireText(map, "quality"), json::optInteger(map, "file_size"),
            json::requireText(map, "path")};
}

nlohmann::ordered_json CourseRecordedDownloadLink::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    json::appendMember(out, "bitrate", bitrate);
    json::appendMember(out, "quality", quality);
    json::appendMember(out, "file_size", fileSize ? nlohmann::ordered_json(*fileSize) : nlohmann::ordered_json());
    json::appendMember(out, "path", path);
    return out;
}

}  // namespace app
