#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/answer_video_details.h"

namespace app {

// The answer service's reply to a chosen matched question; every member is required.
struct ViewAnswerResponse {
    std::int64_t status = 0;
    std::string message;
    AnswerVideoDetails data;

    static ViewAnswerResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const ViewAnswerResponse&) const = default;
};

}  // namespace app
