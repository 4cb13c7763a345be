/*
 * Converts the view answer reply to and from JSON through one table shared by both directions.
 */
#include "app/models/view_answer_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The listed entries must match members of the same names in the struct.
const json::Fields<ViewAnswerResponse> kViewAnswerResponseFields =
    json::envelope<ViewAnswerResponse, E::status, E::message, E::data>("view answer reply");

}  // namespace

ViewAnswerResponse ViewAnswerResponse::fromJson(const nlohmann::ordered_json& map) {
    return kViewAnswerResponseFields.read(map);
}

nlohmann::ordered_json ViewAnswerResponse::toJson() const { return kViewAnswerResponseFields.write(*this); }

}  // namespace app
