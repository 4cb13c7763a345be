#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One question row of a question paper. Marks and flags travel as decimal texts. A row without
// its id, answer or marks as texts makes the whole paper unreadable; any other value that is
// missing is empty (a concept, a picture link, an option the question does not have).
struct TestQuestionPaperResponse {
    std::string id;
    std::string testSeriesId;
    std::string testId;
    std::string questionType;
    std::string question;
    std::string option1, option2, option3, option4, option5, option6, option7, option8, option9, option10;
    std::string optionImage1, optionImage2, optionImage3, optionImage4, optionImage5, optionImage6,
        optionImage7, optionImage8, optionImage9, optionImage10;
    std::string imageLink1, imageLink2, imageLink3;
    std::string answer;
    std::string solutionHeading;
    std::string solutionText;
    std::string solutionImage1, solutionImage2;
    std::string solutionVideo;
    std::string difficultyLevel;
    std::string topic;
    std::string exam;
    std::string sectionId;  // empty when the row sends null or nothing
    std::string subject;
    std::string concept_;  // "concept", a keyword in C++
    std::string reportCount;
    std::string positiveMarks;
    std::string negativeMarks;
    std::string questionHeading;  // empty when the row sends null or nothing
    std::string directive;
    nlohmann::ordered_json questionUiType;  // any value, carried unchanged
    std::optional<std::string> headers;     // these three: absent when missing
    std::optional<std::string> testSeriesTitle;
    std::optional<std::string> testTitle;

    static constexpr int kMaxOptions = 10;
    // Option n (1 to 10) and its picture.
    const std::string& option(int n) const;
    const std::string& optionImage(int n) const;

    static TestQuestionPaperResponse fromJson(const nlohmann::ordered_json& map);
    // All 49 keys, "question_ui_type" first, then in the reader's order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestQuestionPaperResponse&) const = default;

    // A paper document: a list of rows, in document order.
    static std::vector<TestQuestionPaperResponse> listFromJson(const nlohmann::ordered_json& document);
};

}  // namespace app
