#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_record_data.h"

namespace app {

// A list of content items. All members but "msg" are required with their kind.
struct CourseRecordResponse {
    std::int64_t status = 0;
    std::optional<std::string> msg;
    std::vector<CourseRecordData> data;
    std::string message;
    std::int64_t total = 0;

    static CourseRecordResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseRecordResponse&) const = default;
};

}  // namespace app
