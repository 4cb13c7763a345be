#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_concept_data.h"

namespace app {

// The concepts of a topic; "status", "msg", "data" and "message" are all required.
struct CourseConceptResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseConceptData> data;
    std::string message;

    static CourseConceptResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseConceptResponse&) const = default;
};

}  // namespace app
