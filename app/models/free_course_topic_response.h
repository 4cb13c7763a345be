#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/free_course_topic_data.h"

namespace app {

// The topics of a free-class subject; "status", "msg", "data" and "message" are all required.
struct FreeCourseTopicResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<FreeCourseTopicData> data;
    std::string message;

    static FreeCourseTopicResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseTopicResponse&) const = default;
};

}  // namespace app
