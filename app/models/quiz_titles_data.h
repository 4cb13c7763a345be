#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One quiz; only "id" is required when read. Texts are kept in their text form (empty when absent);
// a date-time that is missing or does not read is empty, as in a quiz built in code (a course's
// quiz item): a quiz without a window, written as null. "allow_attempt" absent or unreadable is
// -1; numbers may come as text.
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
