/*
 * Converts the user part of a one-time-password answer between JSON and its struct through one
 * table, used for both reading and writing.
 */
#include "app/models/otp_sign_in_user_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Ten rows point to raw JSON members, so an id sent as 7 or as "7" is kept in the form it came in.
// The last-named texts, "report_url", "info_1" and "cd", are the ones with a fixed type.
const json::Fields<OtpSignInUserModel> kOtpSignInUserModelFields{
    "user",
    {
        {"userid", &OtpSignInUserModel::userid},
        {"token", &OtpSignInUserModel::token},
        {"email", &OtpSignInUserModel::email},
        {"phone", &OtpSignInUserModel::phone},
        {"name", &OtpSignInUserModel::name},
        {"username", &OtpSignInUserModel::username},
        {"is_blank", &OtpSignInUserModel::isBlank},
        {"state", &OtpSignInUserModel::state},
        {"app_category", &OtpSignInUserModel::appCategory},
        {"is_tester", &OtpSignInUserModel::isTester},
        {"report_url", &OtpSignInUserModel::reportUrl},
        {"info_1", &OtpSignInUserModel::info1},
        {"cd", &OtpSignInUserModel::cd},
    }};

}  // namespace

OtpSignInUserModel OtpSignInUserModel::fromJson(const nlohmann::ordered_json& map) {
    return kOtpSignInUserModelFields.read(map);
}

nlohmann::ordered_json OtpSignInUserModel::toJson() const { return kOtpSignInUserModelFields.write(*this); }

}  // namespace app
