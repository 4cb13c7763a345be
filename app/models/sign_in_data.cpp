#include "app/models/sign_in_data.h"

#include "app/models/json_read.h"
#include "app/models/otp_sign_in_user_model.h"

namespace app {

SignInData SignInData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "user data");
    SignInData data;
    data.userid = json::requireText(map, "userid");
    data.token = json::requireText(map, "token");
    data.email = json::requireText(map, "email");
    data.phone = json::requireText(map, "phone");
    // The half-registered user is stored without "photo"; it reads back as no photo yet.
    data.photo = map.contains("photo") ? json::optText(map, "photo") : std::optional<std::string>("");
    data.name = json::requireText(map, "name");
    data.username = json::requireText(map, "username");
    data.state = json::optText(map, "state");
    data.appCategory = json::requireText(map, "app_category");
    data.isTester = json::requireBool(map, "is_tester");
    data.reportUrl = json::optText(map, "report_url");
    data.info1 = json::optText(map, "info_1");
    data.cd = json::optText(map, "cd");
    return data;
}

SignInData SignInData::fromOtpUser(const OtpSignInUserModel& user) {
    // The answer's user has the session record's shape minus "photo", so one reader serves both.
    json::Json map = user.toJson();
    SignInData data = fromJson(map);
    data.photo = "";
    return data;
}

nlohmann::ordered_json SignInData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "userid", userid);
    json::appendMember(out, "token", token);
    json::appendMember(out, "email", email);
    json::appendMember(out, "phone", phone);
    json::appendMember(out, "photo", json::textOrNull(photo));
    json::appendMember(out, "name", name);
    json::appendMember(out, "username", username);
    json::appendMember(out, "state", json::textOrNull(state));
    json::appendMember(out, "app_category", appCategory);
    json::appendMember(out, "is_tester", isTester);
    json::appendMember(out, "report_url", json::textOrNull(reportUrl));
    json::appendMember(out, "info_1", json::textOrNull(info1));
    json::appendMember(out, "cd", json::textOrNull(cd));
    return out;
}

}  // namespace app
