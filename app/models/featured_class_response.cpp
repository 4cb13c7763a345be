/*
 * Converts the video list reply to and from JSON through one shared envelope table.
 */
#include "app/models/featured_class_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// E::total reads the reply's own number; it is not counted from data, so do not use it as the
// list's size.
const json::Fields<FeaturedClassResponse> kFeaturedClassResponseFields =
    json::envelope<FeaturedClassResponse, E::status, E::msg, E::data, E::message, E::total>("videos");

}  // namespace

FeaturedClassResponse FeaturedClassResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFeaturedClassResponseFields.read(map);
}

nlohmann::ordered_json FeaturedClassResponse::toJson() const {
    return kFeaturedClassResponseFields.write(*this);
}

}  // namespace app
