#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The realtime-database details of an institute, as the multi-institute login answer sends them.
struct FirebaseDetails {
    std::optional<std::string> databaseURL;

    // "databaseURL" is an optional text; a value of another type fails the read.
    static FirebaseDetails fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FirebaseDetails&) const = default;
};

}  // namespace app
