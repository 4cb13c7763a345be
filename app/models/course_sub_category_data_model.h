#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One sub-category of an exam. Both members are required text.
struct CourseSubCategoryDataModel {
    std::string subExamCategory;
    std::string sortingparam;

    static CourseSubCategoryDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseSubCategoryDataModel&) const = default;
};

}  // namespace app
