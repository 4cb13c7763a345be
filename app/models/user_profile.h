#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The full profile that the profile operation returns.
struct UserProfile {
    std::string id;
    std::string name;
    std::string email;
    std::string phone;
    // Read as sent; the store keeps the profile without it.
    std::string password;
    std::string username;
    std::string photo;
    std::optional<std::string> state;
    std::string district;
    std::string info1;
    std::string info2;
    std::string info3;
    std::string info4;
    std::string info5;
    std::string referCredits;
    std::string datetime;
    std::optional<std::string> aadharImage;
    std::string aadharStatus;
    bool isBlank = false;
    std::string referCode;

    // Strict: every member but "state" and "aadhar_image" is required with its type.
    static UserProfile fromJson(const nlohmann::ordered_json& map);
    // The 20 keys in the profile's order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const UserProfile&) const = default;
};

}  // namespace app
