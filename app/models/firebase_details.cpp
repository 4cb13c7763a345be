#include "app/models/firebase_details.h"

#include "app/models/json_read.h"

namespace app {

FirebaseDetails FirebaseDetails::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "firebase_details");
    return FirebaseDetails{json::optText(map, "databaseURL")};
}

nlohmann::ordered_json FirebaseDetails::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "databaseURL", json::textOrNull(databaseURL));
    return out;
}

}  // namespace app
