#include "app/models/remote_firebase_data.h"

#include "app/models/json_read.h"

namespace app {

RemoteFirebaseData RemoteFirebaseData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "database details");
    for (const char* key : {"apiKey", "authDomain", "firebaseurl", "databaseURL", "projectId", "storageBucket",
                            "messagingSenderId", "appId", "measurementId", "topicurl", "key"})
        json::requireText(map, key);
    return {json::requireText(map, "databaseURL"), json::requireText(map, "key")};
}

nlohmann::ordered_json RemoteFirebaseData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "databaseURL", databaseURL);
    json::appendMember(out, "key", key);
    return out;
}

}  // namespace app
