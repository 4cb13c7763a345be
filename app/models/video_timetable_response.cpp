/*
 * Converts the video timetable reply and its live classes to and from JSON through one table.
 */
#include "app/models/video_timetable_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// "msg" and "message" are both listed because the reply carries them as separate texts.
const json::Fields<VideoTimetableResponse> kVideoTimetableResponseFields =
    json::envelope<VideoTimetableResponse, E::status, E::msg, E::data, E::message>("video time table");

}  // namespace

VideoTimetableResponse VideoTimetableResponse::fromJson(const nlohmann::ordered_json& map) {
    return kVideoTimetableResponseFields.read(map);
}

nlohmann::ordered_json VideoTimetableResponse::toJson() const {
    return kVideoTimetableResponseFields.write(*this);
}

}  // namespace app
