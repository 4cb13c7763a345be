#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/matched_question.h"

namespace app {

// A photo doubt as the answer service read it, with the solved questions it matched.
struct DoubtnutQuestionData {
    std::string questionId;
    std::string ocrText;
    std::string questionImage;
    std::optional<std::vector<MatchedQuestion>> matchedQuestions;  // absent means none

    // "question_id", "ocr_text", "question_image" are required texts; "matched_questions" an
    // optional list of objects.
    static DoubtnutQuestionData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtnutQuestionData&) const = default;
};

}  // namespace app
