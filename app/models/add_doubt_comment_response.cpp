/*
 * Reads and writes the reply that carries a doubt's comments, with one envelope table behind both
 * directions.
 */
#include "app/models/add_doubt_comment_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// msg and message are separate envelope parts, each with its own member, so neither stands in for
// the other.
const json::Fields<AddDoubtCommentResponse> kAddDoubtCommentResponseFields =
    json::envelope<AddDoubtCommentResponse, E::status, E::msg, E::data, E::message>(
        "add doubt comment response");

}  // namespace

AddDoubtCommentResponse AddDoubtCommentResponse::fromJson(const nlohmann::ordered_json& map) {
    return kAddDoubtCommentResponseFields.read(map);
}

nlohmann::ordered_json AddDoubtCommentResponse::toJson() const {
    return kAddDoubtCommentResponseFields.write(*this);
}

}  // namespace app
