#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/course_live_upcoming_data.h"

namespace app {

// The reply of the live-and-upcoming operations. All members but "msg" are required with their kind.
struct CourseLiveUpcomingResponse {
    std::int64_t status = 0;
    std::optional<std::string> msg;
    CourseLiveUpcomingData data;
    std::string message;
    std::int64_t total = 0;

    static CourseLiveUpcomingResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseLiveUpcomingResponse&) const = default;
};

}  // namespace app
