/*
 * Converts the database details reply in both directions through one shared envelope table.
 */
#include "app/models/firebase_details_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// "msg" and "message" are two separate keys and both are listed; `data` is a single
// RemoteFirebaseData here, not a list as in the list replies.
const json::Fields<FirebaseDetailsResponseModel> kFirebaseDetailsResponseModelFields =
    json::envelope<FirebaseDetailsResponseModel, E::status, E::msg, E::data, E::message>(
        "database details reply");

}  // namespace

FirebaseDetailsResponseModel FirebaseDetailsResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kFirebaseDetailsResponseModelFields.read(map);
}

nlohmann::ordered_json FirebaseDetailsResponseModel::toJson() const {
    return kFirebaseDetailsResponseModelFields.write(*this);
}

}  // namespace app
