#include "app/models/remote_firebase_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Every key of the details must be a text; only the database root and key are kept.
const json::Fields<RemoteFirebaseData> kRemoteFirebaseDataFields{
    "database details",
    {
        {"apiKey", json::checkedText},
        {"authDomain", json::checkedText},
        {"firebaseurl", json::checkedText},
        {"databaseURL", &RemoteFirebaseData::databaseURL},
        {"projectId", json::checkedText},
        {"storageBucket", json::checkedText},
        {"messagingSenderId", json::checkedText},
        {"appId", json::checkedText},
        {"measurementId", json::checkedText},
        {"topicurl", json::checkedText},
        {"key", &RemoteFirebaseData::key},
    }};

}  // namespace

RemoteFirebaseData RemoteFirebaseData::fromJson(const nlohmann::ordered_json& map) {
    return kRemoteFirebaseDataFields.read(map);
}

nlohmann::ordered_json RemoteFirebaseData::toJson() const { return kRemoteFirebaseDataFields.write(*this); }

}  // namespace app
