#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_answer_section.h"

namespace app {

// The app's record of one attempt of an objective test. A changed paper is a copy that shares its
// unchanged sections (and through them questions and options) with the paper it came from.
struct TestAnswerPaper {
    using Sections = std::vector<std::shared_ptr<const TestAnswerSection>>;

    bool completed = false;
    std::int64_t currentSectionPosition = -1;
    std::string examTheme;
    nlohmann::ordered_json freeFlag;
    std::string id;
    std::string marks;      // total marks as text
    std::string questions;  // number of questions as text
    Sections testSections;
    std::string testSeriesId;
    std::string time;  // minutes; per section joined by "+" or ","
    // The test's total minutes when built; from the submission on, the seconds left.
    std::int64_t timeRemaining = 0;
    std::string title;
    std::optional<bool> hasTranslation;

    static TestAnswerPaper fromJson(const nlohmann::ordered_json& map);
    // The JSON text of an object; anything else fails with JsonReadError.
    static TestAnswerPaper fromRawJson(std::string_view text);
    nlohmann::ordered_json toJson() const;
    TestAnswerPaper copyWith(std::optional<Sections> testSections = std::nullopt,
                             std::optional<std::int64_t> timeRemaining = std::nullopt) const;
};

}  // namespace app
