#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/free_course_live_upcoming_data.h"

namespace app {

// A free live list; all five members are required ("total" is read, not used).
struct FreeCourseLiveUpcomingResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<FreeCourseLiveUpcomingData> data;
    std::string message;
    std::int64_t total = 0;

    static FreeCourseLiveUpcomingResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseLiveUpcomingResponse&) const = default;
};

}  // namespace app
