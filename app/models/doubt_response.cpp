/*
 * Converts a course's doubt list reply to and from JSON through one shared table.
 */
#include "app/models/doubt_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// msgElseMessage gives msg its fallback: a reply without "msg" whose "message" is "ok" ends up
// with "ok" in both members.
const json::Fields<DoubtResponse> kDoubtResponseFields =
    json::envelope<DoubtResponse, E::status, E::msgElseMessage, E::data, E::message>("doubt response");

}  // namespace

DoubtResponse DoubtResponse::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtResponseFields.read(map);
}

nlohmann::ordered_json DoubtResponse::toJson() const { return kDoubtResponseFields.write(*this); }

}  // namespace app
