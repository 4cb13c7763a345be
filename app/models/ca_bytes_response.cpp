/*
 * Reads and writes the reply that wraps the current-affairs bytes, using one envelope table of
 * status, message and data; unlike some sibling replies it carries no total.
 */
#include "app/models/ca_bytes_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<CaBytesResponse> kCaBytesResponseFields =
    json::envelope<CaBytesResponse, E::status, E::message, E::data>("current-affairs bytes");

}  // namespace

CaBytesResponse CaBytesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCaBytesResponseFields.read(map);
}

nlohmann::ordered_json CaBytesResponse::toJson() const { return kCaBytesResponseFields.write(*this); }

}  // namespace app
