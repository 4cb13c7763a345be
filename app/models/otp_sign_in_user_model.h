#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The user in the answer of a one-time-password check. Its members are kept as sent: the check
// decides later whether they have the session record's types (SignInData::fromOtpUser).
struct OtpSignInUserModel {
    using Value = std::optional<nlohmann::ordered_json>;
    Value userid;
    Value token;
    Value email;
    Value phone;
    Value name;
    Value username;
    Value isBlank;
    Value state;
    Value appCategory;
    Value isTester;
    std::optional<std::string> reportUrl;
    std::optional<std::string> info1;
    std::optional<std::string> cd;

    // Only "report_url", "info_1" and "cd" are typed (optional texts).
    static OtpSignInUserModel fromJson(const nlohmann::ordered_json& map);
    // The 13 keys in the answer's order; this is also the stored half-registered user.
    nlohmann::ordered_json toJson() const;
    bool operator==(const OtpSignInUserModel&) const = default;
};

}  // namespace app
