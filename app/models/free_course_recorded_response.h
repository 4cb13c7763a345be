#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/free_course_recorded_data.h"

namespace app {

// A free recorded list; all five members are required ("total" is read, not used).
struct FreeCourseRecordedResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<FreeCourseRecordedData> data;
    std::string message;
    std::int64_t total = 0;

    static FreeCourseRecordedResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseRecordedResponse&) const = default;
};

}  // namespace app
