/*
 * Converts the shorts list reply to and from JSON through one key table.
 */
#include "app/models/video_shorts_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "data" carries the omit rule. An empty list counts as present, so it is still written,
// which keeps it distinct from an absent one.
const json::Fields<VideoShortsResponse> kVideoShortsResponseFields{
    "video shorts response",
    {
        {"status", &VideoShortsResponse::status},
        {"message", &VideoShortsResponse::message},
        {"data", &VideoShortsResponse::data, json::omittedWhenAbsent},
        {"total", &VideoShortsResponse::total},
    }};

}  // namespace

VideoShortsResponse VideoShortsResponse::fromJson(const nlohmann::ordered_json& map) {
    return kVideoShortsResponseFields.read(map);
}

nlohmann::ordered_json VideoShortsResponse::toJson() const { return kVideoShortsResponseFields.write(*this); }

}  // namespace app
