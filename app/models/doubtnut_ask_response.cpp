/*
 * Converts the answer service's reply to and from JSON; the envelope's data part fills a single
 * object here, where the list replies fill a vector.
 */
#include "app/models/doubtnut_ask_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<DoubtnutAskResponse> kDoubtnutAskResponseFields =
    json::envelope<DoubtnutAskResponse, E::status, E::message, E::data>("doubt reply");

}  // namespace

DoubtnutAskResponse DoubtnutAskResponse::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtnutAskResponseFields.read(map);
}

nlohmann::ordered_json DoubtnutAskResponse::toJson() const { return kDoubtnutAskResponseFields.write(*this); }

}  // namespace app
