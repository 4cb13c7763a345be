/*
 * Maps one short video to and from JSON through a single key table that serves both directions.
 */
#include "app/models/video_short_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// All members are optional texts, so a missing or null "id" just leaves the member absent, while
// an "id" sent as the number 7 fails the record.
const json::Fields<VideoShortData> kVideoShortFields{"video short",
                                                     {
                                                         {"id", &VideoShortData::id},
                                                         {"language", &VideoShortData::language},
                                                         {"image_url", &VideoShortData::imageUrl},
                                                         {"video_url", &VideoShortData::videoUrl},
                                                         {"sortingparam", &VideoShortData::sortingparam},
                                                         {"added_on", &VideoShortData::addedOn},
                                                         {"deleted", &VideoShortData::deleted},
                                                     }};

}  // namespace

// A record without a video link still reads successfully, so check `videoUrl` before playing it.
VideoShortData VideoShortData::fromJson(const nlohmann::ordered_json& map) {
    return kVideoShortFields.read(map);
}

nlohmann::ordered_json VideoShortData::toJson() const { return kVideoShortFields.write(*this); }

}  // namespace app
