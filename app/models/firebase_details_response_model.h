#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/remote_firebase_data.h"

namespace app {

// The reply of a linked institute's database details; every member is required.
struct FirebaseDetailsResponseModel {
    std::int64_t status = 0;
    std::string msg;
    std::string message;
    RemoteFirebaseData data;

    static FirebaseDetailsResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FirebaseDetailsResponseModel&) const = default;
};

}  // namespace app
