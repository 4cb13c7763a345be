/*
 * Maps the banner list reply to its struct and back through a shared envelope table. The total is
 * carried as sent; nothing here compares it with the number of banners.
 */
#include "app/models/slider_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<SliderResponse> kSliderResponseFields =
    json::envelope<SliderResponse, E::message, E::status, E::data, E::total>("slider response");

}  // namespace

SliderResponse SliderResponse::fromJson(const nlohmann::ordered_json& map) {
    return kSliderResponseFields.read(map);
}

nlohmann::ordered_json SliderResponse::toJson() const { return kSliderResponseFields.write(*this); }

}  // namespace app
