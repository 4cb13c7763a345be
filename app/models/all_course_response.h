#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"

namespace app {

// A list of catalogue items. Every member is required with its kind.
struct AllCourseResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<AllCourseData> data;

    static AllCourseResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AllCourseResponse&) const = default;
};

}  // namespace app
