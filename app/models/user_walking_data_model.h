#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/user_walk_data.h"

namespace app {

// The user's walks; both "msg" and "message" are required texts.
struct UserWalkingDataModel {
    std::int64_t status = 0;
    std::string msg;
    std::vector<UserWalkData> data;
    std::string message;

    static UserWalkingDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const UserWalkingDataModel&) const = default;
};

}  // namespace app
