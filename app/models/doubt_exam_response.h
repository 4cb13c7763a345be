#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/doubt_exam_data.h"

namespace app {

// The exams doubts are tagged with; "msg" and "message" are both required.
struct DoubtExamResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<DoubtExamData> data;
    std::string message;

    static DoubtExamResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtExamResponse&) const = default;
};

}  // namespace app
