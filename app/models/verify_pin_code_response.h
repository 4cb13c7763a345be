#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The answer of the delivery PIN-code check: status 200 means the code is served.
struct VerifyPinCodeResponse {
    std::int64_t status = 0;
    std::string message;
    std::string data;

    // Fails with JsonReadError unless "status" is an integer and "message" and "data" are texts.
    static VerifyPinCodeResponse fromJson(const nlohmann::ordered_json& map);
    // "status", "message", "data".
    nlohmann::ordered_json toJson() const;
    bool operator==(const VerifyPinCodeResponse&) const = default;
};

}  // namespace app
