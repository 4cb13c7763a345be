#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_topic_data.h"

namespace app {

// The topics of a subject; "status", "msg", "data" and "message" are all required.
struct CourseTopicResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseTopicData> data;
    std::string message;

    static CourseTopicResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseTopicResponse&) const = default;
};

}  // namespace app
