#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One quiz question: 22 texts from the server, of which only "id" and "answer" are required, and
// the student's choice, which only the app sets and which never goes to JSON.
struct QuizQuestionsData {
    std::string id, quizId, question;
    std::string option1, option2, option3, option4, option5;
    std::string answer;
    std::string solutionHeading, solutionText, solutionImage, solutionVideo;
    std::string correctScore, negativeScore;
    std::string difficultyLevel;
    std::string questionImage;
    std::string optionImage1, optionImage2, optionImage3, optionImage4, optionImage5;
    std::optional<std::string> userAnswer;

    static QuizQuestionsData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // Every server field kept, the choice set.
    QuizQuestionsData copyWith(std::string userAnswer) const;
    // "QuizQuestionsData(id: 1, quizId: 4, ...)" over the 22 server fields.
    std::string toString() const;
    bool operator==(const QuizQuestionsData&) const = default;
};

}  // namespace app
