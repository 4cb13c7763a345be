#include "app/models/user_profile.h"

#include "app/models/json_read.h"

namespace app {

UserProfile UserProfile::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "user profile");
    UserProfile p;
    p.id = json::requireText(map, "id");
    p.name = json::requireText(map, "name");
    p.email = json::requireText(map, "email");
    p.phone = json::requireText(map, "phone");
    p.password = json::requireText(map, "password");
    p.username = json::requireText(map, "username");
    p.photo = json::requireText(map, "photo");
    p.state = json::optText(map, "state");
    p.district = json::requireText(map, "district");
    p.info1 = json::requireText(map, "info_1");
    p.info2 = json::requireText(map, "info_2");
    p.info3 = json::requireText(map, "info_3");
    p.info4 = json::requireText(map, "info_4");
    p.info5 = json::requireText(map, "info_5");
    p.referCredits = json::requireText(map, "refer_credits");
    p.datetime = json::requireText(map, "datetime");
    p.aadharImage = json::optText(map, "aadhar_image");
    p.aadharStatus = json::requireText(map, "aadhar_status");
    p.isBlank = json::requireBool(map, "is_blank");
    p.referCode = json::requireText(map, "refer_code");
    return p;
}

nlohmann::ordered_json UserProfile::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "name", name);
    json::appendMember(out, "email", email);
    json::appendMember(out, "phone", phone);
    json::appendMember(out, "password", password);
    json::appendMember(out, "username", username);
    json::appendMember(out, "photo", photo);
    json::appendMember(out, "state", json::textOrNull(state));
    json::appendMember(out, "district", district);
    json::appendMember(out, "info_1", info1);
    json::appendMember(out, "info_2", info2);
    json::appendMember(out, "info_3", info3);
    json::appendMember(out, "info_4", info4);
    json::appendMember(out, "info_5", info5);
    json::appendMember(out, "refer_credits", referCredits);
    json::appendMember(out, "datetime", datetime);
    json::appendMember(out, "aadhar_image", json::textOrNull(aadharImage));
    json::appendMember(out, "aadhar_status", aadharStatus);
    json::appendMember(out, "is_blank", isBlank);
    json::appendMember(out, "refer_code", referCode);
    return out;
}

}  // namespace app
