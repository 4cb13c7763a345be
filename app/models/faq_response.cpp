/*
 * Converts the FAQ reply to and from JSON through one shared table.
 */
#include "app/models/faq_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// dataOrEmpty turns a missing list into an empty vector, so callers can loop over data without a
// check.
const json::Fields<FaqResponse> kFaqResponseFields =
    json::envelope<FaqResponse, E::message, E::status, E::dataOrEmpty>("faq response");

}  // namespace

FaqResponse FaqResponse::fromJson(const nlohmann::ordered_json& map) { return kFaqResponseFields.read(map); }

nlohmann::ordered_json FaqResponse::toJson() const { return kFaqResponseFields.write(*this); }

}  // namespace app
