/*
 * Maps the answer of a one-time-password check to its struct and back through one table, and
 * decides from the raw status whether the check succeeded.
 */
#include "app/models/otp_sign_in_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<OtpSignInResponseModel> kOtpSignInResponseModelFields{
    "one-time-password answer",
    {
        {"status", &OtpSignInResponseModel::status},
        {"message", &OtpSignInResponseModel::message},
        {"data", &OtpSignInResponseModel::data},
        {"user", &OtpSignInResponseModel::user},
        {"app", &OtpSignInResponseModel::app},
    }};

}  // namespace

OtpSignInResponseModel OtpSignInResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kOtpSignInResponseModelFields.read(map);
}

nlohmann::ordered_json OtpSignInResponseModel::toJson() const {
    return kOtpSignInResponseModelFields.write(*this);
}

// The order of tests matters: presence comes before the dereference, and the integer test before
// get, which would throw on a text and would convert 200.0.
bool OtpSignInResponseModel::statusIs200() const {
    return status && status->is_number_integer() && status->get<long long>() == 200;
}

}  // namespace app
