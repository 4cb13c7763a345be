#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One quiz. "id", "title", "exam" and the three date-times are required when read; a quiz built
// in code (a course's quiz item) leaves the date-times empty, which reads as a quiz without a
// window and is written as null. "allow_attempt" absent or null is -1.
struct QuizTitlesData {
    std::string id;
    std::string title;
    std::string exam;
    std::optional<std::string> time;
    std::optional<std::string> marks;
    QDateTime datetime;
    QDateTime datetimestart;
    QDateTime datetimeend;
    std::optional<std::string> showSolutions;
    std::optional<std::string> showExplanation;
    std::optional<std::string> showResults;
    std::optional<std::string> showRank;
    std::optional<std::string> checkattempt;
    std::int64_t allowAttempt = -1;
    std::optional<std::int64_t> totalquestion;
    std::optional<std::string> quizSolutionsVideo;
    std::optional<std::string> showSolutionsVideo;
    std::optional<std::string> showInstantSolution;
    std::optional<std::string> shuffleQuestions;
    std::optional<std::string> pdfLink;

    static QuizTitlesData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuizTitlesData&) const = default;
};

}  // namespace app
