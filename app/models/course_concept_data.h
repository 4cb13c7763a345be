#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One concept of a topic; every member is a required text.
struct CourseConceptData {
    std::string conceptid;
    std::string conceptName;
    std::string conceptLogo;

    static CourseConceptData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseConceptData&) const = default;
};

}  // namespace app
