#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/free_course_subject_data.h"

namespace app {

// The subjects of a free-class exam; "status", "msg", "data" and "message" are all required.
struct FreeCourseSubjectResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<FreeCourseSubjectData> data;
    std::string message;

    static FreeCourseSubjectResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseSubjectResponse&) const = default;
};

}  // namespace app
