/*
 * Reads and writes the current-affairs video reply, an alias of FeaturedClassResponse, through one
 * envelope table in which msg and message are two separate members that must both be listed.
 */
#include "app/models/ca_videos_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<CaVideosResponse> kCaVideosResponseFields =
    json::envelope<CaVideosResponse, E::status, E::msg, E::data, E::message, E::total>(
        "current-affairs videos");

}  // namespace

CaVideosResponse CaVideosResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCaVideosResponseFields.read(map);
}

nlohmann::ordered_json CaVideosResponse::toJson() const { return kCaVideosResponseFields.write(*this); }

}  // namespace app
