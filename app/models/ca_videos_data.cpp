/*
 * Converts a current-affairs video to and from JSON through one table of keys. CaVideosData is an
 * alias of FeaturedClassData, so the functions defined here are that type's own members. A change
 * to the table therefore changes how featured classes are read and written as well.
 */
#include "app/models/ca_videos_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The entry for "videoid" names no deciphering step of its own, so code that needs the plain id
// has to handle that elsewhere.
const json::Fields<CaVideosData> kCaVideosDataFields{"current-affairs video",
                                                     {
                                                         {"id", &CaVideosData::id},
                                                         {"link", &CaVideosData::link},
                                                         {"title", &CaVideosData::title},
                                                         {"date_and_time", &CaVideosData::dateAndTime},
                                                         {"live_status", &CaVideosData::liveStatus},
                                                         {"download_link", &CaVideosData::downloadLink},
                                                         {"views", &CaVideosData::views},
                                                         {"likes", &CaVideosData::likes},
                                                         {"videoid", &CaVideosData::videoid},
                                                         {"published", &CaVideosData::published},
                                                         {"duration", &CaVideosData::duration},
                                                     }};

}  // namespace

// Being a member of the aliased type, this function may have just one definition in the program
// under either name.
CaVideosData CaVideosData::fromJson(const nlohmann::ordered_json& map) {
    return kCaVideosDataFields.read(map);
}

nlohmann::ordered_json CaVideosData::toJson() const { return kCaVideosDataFields.write(*this); }

}  // namespace app
