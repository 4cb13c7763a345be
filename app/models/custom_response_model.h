#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The API's generic reply: its status, its message ("message", else "msg", else empty) and its
// data as decoded.
struct CustomResponseModel {
    std::int64_t status = 0;
    std::string message;
    std::optional<nlohmann::ordered_json> data;

    // "status" must be an integer; a present "message" or "msg" must be a text.
    static CustomResponseModel fromJson(const nlohmann::ordered_json& map);
    // "status", "message", "data".
    nlohmann::ordered_json toJson() const;
    bool operator==(const CustomResponseModel&) const = default;
};

}  // namespace app
