#pragma once

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "app/models/my_course_type.h"

namespace app {

struct LoadMyCourses {
    MyCourseType type = MyCourseType::all;
    bool operator==(const LoadMyCourses&) const = default;
};
// The query of the course list: empty, or "exam_name" for one exam category.
struct LoadAllCourses {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    bool operator==(const LoadAllCourses&) const = default;
};
// The query of the sub-category list, sent unchanged.
struct LoadKorvelFilterCourses {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    bool operator==(const LoadKorvelFilterCourses&) const = default;
};
struct LoadMyCoursesCache {
    bool operator==(const LoadMyCoursesCache&) const = default;
};
struct LoadAllCoursesCache {
    bool operator==(const LoadAllCoursesCache&) const = default;
};
struct LoadSubCategories {
    std::string exam;
    bool operator==(const LoadSubCategories&) const = default;
};
struct LoadCourseById {
    std::string id;
    bool operator==(const LoadCourseById&) const = default;
};
struct LoadCourseByModel {
    AllCourseData course;
    bool operator==(const LoadCourseByModel&) const = default;
};

using PaidCoursesEvent =
    std::variant<LoadMyCourses, LoadAllCourses, LoadKorvelFilterCourses, LoadMyCoursesCache,
                 LoadAllCoursesCache, LoadSubCategories, LoadCourseById, LoadCourseByModel>;

// The request an event makes. A stored list answers the same request as the server's whole
// list (the purchased courses, or all courses without a query), so a screen that asks for both
// draws both; the sub-category events ask the same thing when their queries agree.
std::string requestKey(const PaidCoursesEvent& event);

}  // namespace app
