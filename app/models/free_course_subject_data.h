#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One subject of a free-class exam; every member is a required text.
struct FreeCourseSubjectData {
    std::string subjectid;
    std::string subjectname;
    std::string subjectlogo;
    std::string sortingparam;

    static FreeCourseSubjectData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseSubjectData&) const = default;
};

}  // namespace app
