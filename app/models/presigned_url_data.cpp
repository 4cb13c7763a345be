#include "app/models/presigned_url_data.h"

#include "app/models/json_read.h"

namespace app {

PresignedUrlData PresignedUrlData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "presigned address");
    return {json::optText(map, "presignedUrl"), json::optText(map, "actualUrl")};
}

nlohmann::ordered_json PresignedUrlData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "presignedUrl", json::textOrNull(presignedUrl));
    json::appendMember(out, "actualUrl", json::textOrNull(actualUrl));
    return out;
}

}  // namespace app
