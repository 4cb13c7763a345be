/*
 * Maps one recorded walk to and from JSON through a single key table used in both directions.
 */
#include "app/models/user_walk_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "datetime" is converted, to a QDateTime. The counts stay texts, so "4200" steps must be
// parsed by whoever adds them up.
const json::Fields<UserWalkData> kUserWalkDataFields{"user walk data",
                                                     {
                                                         {"id", &UserWalkData::id},
                                                         {"user_id", &UserWalkData::userId},
                                                         {"no_of_steps", &UserWalkData::noOfSteps},
                                                         {"walking_time", &UserWalkData::walkingTime},
                                                         {"datetime", &UserWalkData::datetime},
                                                         {"enable", &UserWalkData::enable},
                                                     }};

}  // namespace

// The members are not optional, so a walk lacking one of these keys fails to read.
UserWalkData UserWalkData::fromJson(const nlohmann::ordered_json& map) {
    return kUserWalkDataFields.read(map);
}

// Writes the keys in table order.
nlohmann::ordered_json UserWalkData::toJson() const { return kUserWalkDataFields.write(*this); }

}  // namespace app
