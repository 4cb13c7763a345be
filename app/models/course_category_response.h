#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_category_data.h"

namespace app {

// The exam categories of the catalogue. Every member is required with its kind.
struct CourseCategoryResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<CourseCategoryData> data;

    static CourseCategoryResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseCategoryResponse&) const = default;
};

}  // namespace app
