/*
 * Reads and writes the answer of a password login through one constant field table, so parsing and
 * serialising use the same members and cannot drift apart.
 */
#include "app/models/sign_in_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<SignInResponse> kSignInResponseFields =
    json::envelope<SignInResponse, E::status, E::message, E::data>("login answer");

}  // namespace

SignInResponse SignInResponse::fromJson(const nlohmann::ordered_json& map) {
    return kSignInResponseFields.read(map);
}

nlohmann::ordered_json SignInResponse::toJson() const { return kSignInResponseFields.write(*this); }

}  // namespace app
