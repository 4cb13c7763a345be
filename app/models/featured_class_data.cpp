/*
 * Converts one video entry between JSON and its struct through a single table that serves both
 * directions.
 */
#include "app/models/featured_class_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Of the two time fields only "published" is parsed, into a QDateTime; "date_and_time" stays as
// received. Views and likes are texts too, so comparing them directly would put "9" after "10".
const json::Fields<FeaturedClassData> kFeaturedClassDataFields{
    "video",
    {
        {"id", &FeaturedClassData::id},
        {"link", &FeaturedClassData::link},
        {"title", &FeaturedClassData::title},
        {"date_and_time", &FeaturedClassData::dateAndTime},
        {"live_status", &FeaturedClassData::liveStatus},
        {"download_link", &FeaturedClassData::downloadLink},
        {"views", &FeaturedClassData::views},
        {"likes", &FeaturedClassData::likes},
        {"videoid", &FeaturedClassData::videoid},
        {"published", &FeaturedClassData::published},
        {"duration", &FeaturedClassData::duration},
    }};

}  // namespace

FeaturedClassData FeaturedClassData::fromJson(const nlohmann::ordered_json& map) {
    return kFeaturedClassDataFields.read(map);
}

nlohmann::ordered_json FeaturedClassData::toJson() const { return kFeaturedClassDataFields.write(*this); }

}  // namespace app
