/*
 * Converts the PIN-code check reply to and from JSON through one key table.
 */
#include "app/models/verify_pin_code_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<VerifyPinCodeResponse> kVerifyPinCodeResponseFields{
    "PIN-code check",
    {
        {"status", &VerifyPinCodeResponse::status},
        {"message", &VerifyPinCodeResponse::message},
        {"data", &VerifyPinCodeResponse::data},
    }};

}  // namespace

// Only the shape is checked here: a well-formed reply with a status other than 200 is returned
// normally, leaving the decision to the caller.
VerifyPinCodeResponse VerifyPinCodeResponse::fromJson(const nlohmann::ordered_json& map) {
    return kVerifyPinCodeResponseFields.read(map);
}

nlohmann::ordered_json VerifyPinCodeResponse::toJson() const {
    return kVerifyPinCodeResponseFields.write(*this);
}

}  // namespace app
