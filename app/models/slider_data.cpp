/*
 * Converts a home banner between its JSON object and the struct, both ways through one table that
 * pairs wire keys with members.
 */
#include "app/models/slider_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Key spelling is mixed on the wire ("ImageLink", "Item_id", "title") and must stay exactly so.
// "TypeFlag" maps to a raw JSON member, so it is not tied to one value type.
const json::Fields<SliderData> kSliderDataFields{"slider data",
                                                 {
                                                     {"id", &SliderData::id},
                                                     {"ImageLink", &SliderData::imageLink},
                                                     {"TypeFlag", &SliderData::typeFlag},
                                                     {"Item_id", &SliderData::itemId},
                                                     {"title", &SliderData::title},
                                                     {"url", &SliderData::url},
                                                 }};

}  // namespace

SliderData SliderData::fromJson(const nlohmann::ordered_json& map) { return kSliderDataFields.read(map); }

nlohmann::ordered_json SliderData::toJson() const { return kSliderDataFields.write(*this); }

}  // namespace app
