#include "app/models/otp_sign_in_user_model.h"

#include "app/models/json_read.h"

namespace app {

OtpSignInUserModel OtpSignInUserModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "user");
    OtpSignInUserModel user;
    user.userid = json::optValue(map, "userid");
    user.token = json::optValue(map, "token");
    user.email = json::optValue(map, "email");
    user.phone = json::optValue(map, "phone");
    user.name = json::optValue(map, "name");
    user.username = json::optValue(map, "username");
    user.isBlank = json::optValue(map, "is_blank");
    user.state = json::optValue(map, "state");
    user.appCategory = json::optValue(map, "app_category");
    user.isTester = json::optValue(map, "is_tester");
    user.reportUrl = json::optText(map, "report_url");
    user.info1 = json::optText(map, "info_1");
    user.cd = json::optText(map, "cd");
    return user;
}

nlohmann::ordered_json OtpSignInUserModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "userid", json::valueOrNull(userid));
    json::appendMember(out, "token", json::valueOrNull(token));
    json::appendMember(out, "email", json::valueOrNull(email));
    json::appendMember(out, "phone", json::valueOrNull(phone));
    json::appendMember(out, "name", json::valueOrNull(name));
    json::appendMember(out, "username", json::valueOrNull(username));
    json::appendMember(out, "is_blank", json::valueOrNull(isBlank));
    json::appendMember(out, "state", json::valueOrNull(state));
    json::appendMember(out, "app_category", json::valueOrNull(appCategory));
    json::appendMember(out, "is_tester", json::valueOrNull(isTester));
    json::appendMember(out, "report_url", json::textOrNull(reportUrl));
    json::appendMember(out, "info_1", json::textOrNull(info1));
    json::appendMember(out, "cd", json::textOrNull(cd));
    return out;
}

}  // namespace app
