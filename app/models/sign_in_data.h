#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct OtpSignInUserModel;

// The session record: what every sign-in stores under "USER_DATA" and the rest of the app reads
// back (user id, API token, contact data).
struct SignInData {
    std::string userid;
    std::string token;
    std::string email;
    std::string phone;
    // Absent key reads as the empty text, an explicit null stays null.
    std::optional<std::string> photo;
    std::string name;
    std::string username;
    std::optional<std::string> state;
    std::string appCategory;
    bool isTester = false;
    std::optional<std::string> reportUrl;
    std::optional<std::string> info1;
    std::optional<std::string> cd;

    // Strict: required texts must be strings and "is_tester" a boolean, else JsonReadError.
    static SignInData fromJson(const nlohmann::ordered_json& map);
    // The user of a one-time-password answer: the same strict rules on its members, and the
    // photo is the empty text.
    static SignInData fromOtpUser(const OtpSignInUserModel& user);
    // The 13 keys in the stored order; absent values as null.
    nlohmann::ordered_json toJson() const;
    bool operator==(const SignInData&) const = default;
};

}  // namespace app
