#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/available_courses_type.h"
#include "app/models/firebase_details.h"

namespace app {

// The institute of a multi-institute user, from the login answer's "app".
struct BrevantoData {
    std::optional<std::string> name;
    std::optional<std::string> picture;
    // The institute's API base, enciphered as an API field.
    std::optional<std::string> apiUrl;
    // Absent for a missing member and for an id that is not in the table (a number too: ids are
    // looked up as text).
    std::optional<AvailableCoursesType> availableCoursesType;
    std::optional<FirebaseDetails> firebaseDetails;

    // "firebase_details" is required and must be an object; "name", "picture" and "api_url" are
    // optional texts.
    static BrevantoData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    std::string toString() const;
    bool operator==(const BrevantoData&) const = default;
};

}  // namespace app
