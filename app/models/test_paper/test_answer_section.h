#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/question_details.h"

namespace app {

// One section of an answer paper: its questions and the same questions in the translation
// language (empty without a translation), both as shared immutable values.
struct TestAnswerSection {
    using Questions = std::vector<std::shared_ptr<const QuestionDetails>>;

    std::int64_t maxQuestion = 0;  // 0 or below: no limit
    bool sectionCompleted = false;
    std::string sectionId;
    std::string sectionImageLink;
    std::string sectionTitle;
    std::string cutoffScore;
    std::string isOptional;
    std::string partTitle;
    Questions questions;
    Questions translation;

    static TestAnswerSection fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // The same section with other questions; the translation and the rest are shared.
    TestAnswerSection copyWith(Questions questions) const;
};

}  // namespace app
