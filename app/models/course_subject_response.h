#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_subject_data.h"

namespace app {

// The subjects of a course; "status", "msg", "data" and "message" are all required.
struct CourseSubjectResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseSubjectData> data;
    std::string message;

    static CourseSubjectResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseSubjectResponse&) const = default;
};

}  // namespace app
