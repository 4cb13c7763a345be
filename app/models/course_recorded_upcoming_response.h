#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/course_recorded_upcoming_data.h"

namespace app {

// The reply of the recorded-and-upcoming load; all five members are required.
struct CourseRecordedUpcomingResponse {
    std::int64_t status = 0;
    std::string msg;
    CourseRecordedUpcomingData data;
    std::string message;
    std::int64_t total = 0;

    static CourseRecordedUpcomingResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseRecordedUpcomingResponse&) const = default;
};

}  // namespace app
