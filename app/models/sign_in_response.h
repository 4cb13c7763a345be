#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/sign_in_data.h"

namespace app {

// The answer of the password logins.
struct SignInResponse {
    std::int64_t status = 0;
    std::string message;
    std::optional<SignInData> data;

    // "status" must be an integer and "message" a text; "data", when present, must read as a
    // SignInData.
    static SignInResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SignInResponse&) const = default;
};

}  // namespace app
