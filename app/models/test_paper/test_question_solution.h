#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One question of a solutions document: every value in its text form, or absent.
struct TestQuestionSolution {
    using Text = std::optional<std::string>;

    Text id, testSeriesId, testId, questionType, questionUiType, question;
    Text option1, option2, option3, option4, option5, option6, option7, option8, option9, option10;
    Text optionImage1, optionImage2, optionImage3, optionImage4, optionImage5, optionImage6, optionImage7,
        optionImage8, optionImage9, optionImage10;
    Text imageLink1, imageLink2, imageLink3;
    Text answer, solutionHeading, solutionText, solutionImage1, solutionImage2, solutionVideo;
    Text difficultyLevel, topic, exam, sectionId, subject, concept_, reportCount;  // "concept" is a keyword
    Text positiveMarks, negativeMarks, sortingparam, questionHeading, directive, deleted, imageCheck;

    static TestQuestionSolution fromJson(const nlohmann::ordered_json& map);
    // All 49 keys in the reader's order, absent values as null.
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestQuestionSolution&) const = default;
};

// A solutions document: a list of solution rows in document order.
struct TestSolutionResponse {
    std::vector<TestQuestionSolution> data;

    static TestSolutionResponse fromJson(const nlohmann::ordered_json& document);
};

}  // namespace app
