/*
 * Converts the walking data reply, with its list of walks, to and from JSON through one table.
 */
#include "app/models/user_walking_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// "msg" and "message" are separate keys with separate members; neither stands in for the other.
const json::Fields<UserWalkingDataModel> kUserWalkingDataModelFields =
    json::envelope<UserWalkingDataModel, E::status, E::msg, E::data, E::message>("user walking data model");

}  // namespace

UserWalkingDataModel UserWalkingDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kUserWalkingDataModelFields.read(map);
}

nlohmann::ordered_json UserWalkingDataModel::toJson() const {
    return kUserWalkingDataModelFields.write(*this);
}

}  // namespace app
