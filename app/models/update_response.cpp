/*
 * Converts the profile update reply between JSON and its struct through one shared table, so
 * reading and writing agree on the keys.
 */
#include "app/models/update_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<UpdateResponse> kUpdateResponseFields =
    json::envelope<UpdateResponse, E::status, E::message, E::data>("profile update reply");

}  // namespace

// A status other than 200 still reads normally; the caller must check it.
UpdateResponse UpdateResponse::fromJson(const nlohmann::ordered_json& map) {
    return kUpdateResponseFields.read(map);
}

nlohmann::ordered_json UpdateResponse::toJson() const { return kUpdateResponseFields.write(*this); }

}  // namespace app
