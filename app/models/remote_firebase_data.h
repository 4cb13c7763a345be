#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// A linked institute's realtime-database details; only the database root and key are kept.
struct RemoteFirebaseData {
    std::string databaseURL;
    std::string key;

    // Every one of the eleven members must be a text.
    static RemoteFirebaseData fromJson(const nlohmann::ordered_json& map);
    // "databaseURL", "key".
    nlohmann::ordered_json toJson() const;
    bool operator==(const RemoteFirebaseData&) const = default;
};

}  // namespace app
