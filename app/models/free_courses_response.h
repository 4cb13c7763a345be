#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/free_courses_exam_data.h"

namespace app {

// The exam list of the free-class section: "message", "status" and "data"; no "msg", no "total".
struct FreeCoursesResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<FreeCoursesExamData> data;

    static FreeCoursesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCoursesResponse&) const = default;
};

}  // namespace app
