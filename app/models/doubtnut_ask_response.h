#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/doubtnut_question_data.h"

namespace app {

// The answer service's reply to a photo doubt; every member is required.
struct DoubtnutAskResponse {
    std::int64_t status = 0;
    std::string message;
    DoubtnutQuestionData data;

    static DoubtnutAskResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtnutAskResponse&) const = default;
};

}  // namespace app
