#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/quiz_titles_data.h"

namespace app {

// A list of quizzes: "status" and "data" are required; a missing "msg" or "message" is empty.
struct QuizTitlesResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<QuizTitlesData> data;
    std::string message;

    static QuizTitlesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizTitlesResponse&) const = default;
};

}  // namespace app
