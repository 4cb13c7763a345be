#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The reply of a profile update; all three members are required.
struct UpdateResponse {
    std::int64_t status = 0;
    std::string message;
    std::string data;  // the failure text when the status is not 200

    static UpdateResponse fromJson(const nlohmann::ordered_json& map);
    // "status", "message", "data".
    nlohmann::ordered_json toJson() const;
    bool operator==(const UpdateResponse&) const = default;
};

}  // namespace app
