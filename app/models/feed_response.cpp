/*
 * Reads and writes the feed reply through a single envelope table, so both directions agree on the
 * keys: status, message, data and total, with no "msg".
 */
#include "app/models/feed_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<FeedResponse> kFeedResponseFields =
    json::envelope<FeedResponse, E::status, E::message, E::data, E::total>("feed response");

}  // namespace

FeedResponse FeedResponse::fromJson(const nlohmann::ordered_json& map) {
    return kFeedResponseFields.read(map);
}

nlohmann::ordered_json FeedResponse::toJson() const { return kFeedResponseFields.write(*this); }

}  // namespace app
