#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/quiz_questions_data.h"

namespace app {

// The quiz question list; a question without its id or answer fails the whole reply.
struct QuizQuestionsResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<QuizQuestionsData> data;
    std::int64_t total = 0;

    static QuizQuestionsResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizQuestionsResponse&) const = default;
};

}  // namespace app
