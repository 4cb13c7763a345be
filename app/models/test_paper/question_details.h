#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/option.h"

namespace app {

// One question of an answer paper: the row's values, the options offered, the student's state
// and time. Options are shared immutable values, so copies of the question share them.
struct QuestionDetails {
    using Options = std::vector<std::shared_ptr<const Option>>;

    nlohmann::ordered_json questionUiType;
    std::string answer;
    std::string concept_;  // "concept", a keyword in C++
    std::string difficultyLevel;
    std::string exam;
    std::string imageLink1, imageLink2, imageLink3;
    std::string negativeMarks;
    std::string positiveMarks;
    std::string question;
    std::string questionId;
    std::int64_t questionNumber = 0;
    std::string questionType;
    std::string reportCount;
    std::int64_t state = 0;  // 0 not yet shown, 1 not answered, 2 answered, 3 marked for review
    std::string subject;
    Options options;
    std::int64_t timeConsumed = 0;  // seconds
    std::string topic;
    std::string questionHeading;
    std::optional<std::string> directive;
    std::optional<std::string> testSeriesId;
    std::optional<std::string> testId;
    std::optional<std::string> solutionText;
    std::optional<std::string> solutionHeading;
    std::optional<std::string> solutionImage1;
    std::optional<std::string> solutionImage2;
    std::optional<std::string> solutionVideo;
    std::optional<std::string> sectionId;
    std::optional<std::string> headers;
    std::optional<std::string> testSeriesTitle;
    std::optional<std::string> testTitle;

    static QuestionDetails fromJson(const nlohmann::ordered_json& map);
    // Every key in order, "question_ui_type" first; absent values as null.
    nlohmann::ordered_json toJson() const;
    QuestionDetails copyWith(std::optional<Options> options = std::nullopt,
                             std::optional<std::int64_t> questionNumber = std::nullopt,
                             std::optional<std::int64_t> state = std::nullopt,
                             std::optional<std::string> testId = std::nullopt,
                             std::optional<std::string> testSeriesId = std::nullopt,
                             std::optional<std::int64_t> timeConsumed = std::nullopt) const;

    // A typed-answer question: among the options that are not typed answers exactly one has a
    // text that is not blank, and the option the answer names has a text. Fails with
    // TestPaperError when that one text is there but the answer names no option.
    bool isSubjectiveQuestion() const;
    // The first chosen option, or none.
    std::shared_ptr<const Option> isAnswered() const;
};

}  // namespace app
