#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"

namespace app {

// The course asked for by id (a list, as the server sends it); needs both "message" and "msg". Every member
// is required with its kind.
struct CourseByIdResponseModel {
    std::string message;
    std::string msg;
    std::int64_t status = 0;
    std::vector<AllCourseData> data;

    static CourseByIdResponseModel fromJson(const nlohmann::ordered_json& map);
    // Decodes `text`, which must give an object, and reads it.
    static CourseByIdResponseModel fromRawJson(const std::string& text);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseByIdResponseModel&) const = default;
};

}  // namespace app
