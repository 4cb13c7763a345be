#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/doubt_teacher_data.h"

namespace app {

// The teachers of a course; this envelope has no "msg".
struct DoubtTeacherResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<DoubtTeacherData> data;

    static DoubtTeacherResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtTeacherResponse&) const = default;
};

}  // namespace app
