#include "app/models/firebase_details_response_model.h"

#include "app/models/json_read.h"

namespace app {

FirebaseDetailsResponseModel FirebaseDetailsResponseModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "database details reply");
    FirebaseDetailsResponseModel reply;
    reply.status = json::requireInteger(map, "status");
    reply.msg = json::requireText(map, "msg");
    reply.message = json::requireText(map, "message");
    reply.data = RemoteFirebaseData::fromJson(json::requireObject(map, "data"));
    return reply;
}

}  // namespace app
