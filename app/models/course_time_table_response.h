#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_time_table_data.h"

namespace app {

// A course's time table; all five members are required, and one class that does not read fails
// the whole reply.
struct CourseTimeTableResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseTimeTableData> data;
    std::string message;
    std::int64_t total = 0;

    static CourseTimeTableResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseTimeTableResponse&) const = default;
};

}  // namespace app
