#include "app/models/otp_sign_in_response_model.h"

#include "app/models/json_read.h"

namespace app {

OtpSignInResponseModel OtpSignInResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "one-time-password answer");
    OtpSignInResponseModel answer;
    answer.status = json::optValue(map, "status");
    answer.message = json::optValue(map, "message");
    answer.data = json::optValue(map, "data");
    if (const json::Json* user = json::member(map, "user")) answer.user = OtpSignInUserModel::fromJson(*user);
    if (const json::Json* app = json::member(map, "app")) answer.app = BrevantoData::fromJson(*app);
    return answer;
}

nlohmann::ordered_json OtpSignInResponseModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", json::valueOrNull(status));
    json::appendMember(out, "message", json::valueOrNull(message));
    json::appendMember(out, "data", json::valueOrNull(data));
    json::appendMember(out, "user", user ? user->toJson() : json::Json());
    json::appendMember(out, "app", app ? app->toJson() : json::Json());
    return out;
}

bool OtpSignInResponseModel::statusIs200() const {
    return status && status->is_number_integer() && status->get<long long>() == 200;
}

}  // namespace app
