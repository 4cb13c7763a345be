#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One subject of a classic course; every member is a required text. `sortingparam` is carried,
// never used to reorder.
struct CourseSubjectData {
    std::string subjectid;
    std::string subjectName;
    std::string subjectLogo;
    std::string sortingparam;
    std::string isPaid;

    static CourseSubjectData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseSubjectData&) const = default;
};

}  // namespace app
