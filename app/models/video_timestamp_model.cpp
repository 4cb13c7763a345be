/*
 * Maps one chapter mark to and from JSON through a single key table.
 */
#include "app/models/video_timestamp_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Times stay texts: "90" is accepted, the number 90 fails. Nothing here checks that the start
// precedes the end.
const json::Fields<VideoTimestampModel> kVideoTimestampFields{
    "video timestamp",
    {
        {"from_time", &VideoTimestampModel::fromTime},
        {"to_time", &VideoTimestampModel::toTime},
        {"title", &VideoTimestampModel::title},
    }};

}  // namespace

VideoTimestampModel VideoTimestampModel::fromJson(const nlohmann::ordered_json& map) {
    return kVideoTimestampFields.read(map);
}

nlohmann::ordered_json VideoTimestampModel::toJson() const { return kVideoTimestampFields.write(*this); }

}  // namespace app
