/*
 * Reads and writes the blog reply through a single field table, built from the envelope members
 * status, message, data and total, so both directions share the same keys.
 */
#include "app/models/blogs_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<BlogsResponse> kBlogsResponseFields =
    json::envelope<BlogsResponse, E::status, E::message, E::data, E::total>("blogs response");

}  // namespace

BlogsResponse BlogsResponse::fromJson(const nlohmann::ordered_json& map) {
    return kBlogsResponseFields.read(map);
}

nlohmann::ordered_json BlogsResponse::toJson() const { return kBlogsResponseFields.write(*this); }

}  // namespace app
