#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_sub_category_data_model.h"

namespace app {

// The sub-categories of one exam. Every member is required with its kind.
struct CourseSubCategoryResponseModel {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseSubCategoryDataModel> data;
    std::string message;

    static CourseSubCategoryResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseSubCategoryResponseModel&) const = default;
};

}  // namespace app
