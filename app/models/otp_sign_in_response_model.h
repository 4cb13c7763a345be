#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/brevanto_data.h"
#include "app/models/otp_sign_in_user_model.h"

namespace app {

// The answer of a one-time-password check.
struct OtpSignInResponseModel {
    using Value = std::optional<nlohmann::ordered_json>;
    // Kept as sent: the check compares "status" with the number 200 itself.
    Value status;
    Value message;
    Value data;
    std::optional<OtpSignInUserModel> user;
    std::optional<BrevantoData> app;

    static OtpSignInResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // True only for the JSON integer 200 (the text "200" is a refusal).
    bool statusIs200() const;
    bool operator==(const OtpSignInResponseModel&) const = default;
};

}  // namespace app
