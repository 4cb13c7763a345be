#include "app/models/brevanto_data.h"

#include "app/models/json_read.h"

namespace app {

BrevantoData BrevantoData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "app");
    BrevantoData data;
    data.name = json::optText(map, "name");
    data.picture = json::optText(map, "picture");
    data.apiUrl = json::optText(map, "api_url");
    if (const json::Json* type = json::member(map, "availableCoursesType"); type && type->is_string())
        data.availableCoursesType = availableCoursesTypeFromCode(type->get_ref<const std::string&>());
    data.firebaseDetails = FirebaseDetails::fromJson(json::requireObject(map, "firebase_details"));
    return data;
}

nlohmann::ordered_json BrevantoData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "name", json::textOrNull(name));
    json::appendMember(out, "picture", json::textOrNull(picture));
    json::appendMember(out, "api_url", json::textOrNull(apiUrl));
    json::appendMember(out, "availableCoursesType",
                       availableCoursesType ? json::Json(availableCoursesTypeCode(*availableCoursesType)) : json::Json());
    json::appendMember(out, "firebase_details", firebaseDetails ? firebaseDetails->toJson() : json::Json());
    return out;
}

std::string BrevantoData::toString() const {
    auto shown = [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); };
    return "BrevantoData{name: " + shown(name) + ", picture: " + shown(picture) + ", api_url: " + shown(apiUrl) +
           ", availableCoursesType: " +
           (availableCoursesType ? availableCoursesTypeCode(*availableCoursesType) : std::string("null")) +
           ", firebase_details: " + (firebaseDetails ? firebaseDetails->toJson().dump() : std::string("null")) + "}";
}

}  // namespace app
