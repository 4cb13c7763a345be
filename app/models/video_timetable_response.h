#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_live_data.h"

namespace app {

// The live classes of the student's courses (no "total"); "status", "msg", "data" and "message" are all
// required.
struct VideoTimetableResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CourseLiveData> data;
    std::string message;

    static VideoTimetableResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoTimetableResponse&) const = default;
};

}  // namespace app
