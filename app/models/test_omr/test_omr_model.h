#pragma once

#include <QDateTime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_omr/test_omr_attempt_model.h"

namespace app {

struct TestPDFData;

// One OMR attempt as the device keeps it: the test's settings, one answer per question and the
// countdown's remaining seconds. The state machines and the screen share one instance; copies made
// by copyWith share its answer list, so an answer given through either is in both.
struct TestOmrModel {
    using Json = nlohmann::ordered_json;
    using Answers = std::vector<TestOmrAttemptModel>;

    std::string id;
    std::string version;
    std::string title;
    std::string testSeriesId;
    std::string freeFlag;
    std::string optionCount;
    std::string time;  // minutes
    std::string questions;
    std::string marks;
    std::string saveFlag;
    std::string examTheme;
    std::string completed;      // "1" once submitted
    std::string timeRemaining;  // seconds; empty until the countdown stores it
    std::string pdfUrl;
    double positiveMarks = 1.0;
    double negativeMarks = 0.0;
    std::shared_ptr<Answers> testAttempt = std::make_shared<Answers>();
    Json isCompleted;
    Json isTestAttempted;
    std::optional<std::string> termsUrl;
    std::optional<QDateTime> dateTime;
    std::optional<QDateTime> enddatetime;
    std::optional<std::string> type;
    std::optional<std::string> solutionUrl;
    std::optional<std::string> solutionPdf;
    std::optional<std::string> solutionsVideo;
    std::optional<std::string> solutionPdf2;
    std::optional<std::string> maxTestAttempt;
    std::optional<std::string> showResult;
    std::optional<std::string> showRank;
    std::optional<std::string> showSolutions;
    std::optional<std::string> showTotalStudents;
    Json remainingtime;
    std::optional<std::string> enableNegativeMarksForFifthOption;
    std::optional<std::string> allQuestionCompulsary;

    // A new attempt of a catalogue test, not stored yet, with no answers. Fails with
    // JsonReadError when a text the attempt needs is missing.
    static TestOmrModel fromPdfData(const TestPDFData& testPdf);

    // One unattempted entry per question; fails when "questions" is not a decimal integer.
    void initialize();
    void attemptQuestion(std::size_t index, const std::string& letter, std::int64_t seconds);
    void completeTest();
    // Every field of this one, the remaining seconds replaced; the answer list stays shared.
    TestOmrModel copyWith(std::string timeRemaining) const;

    // The number of answers in the `attempted` state.
    std::size_t attemptedCount() const;
    // "questions" as a decimal integer; fails with JsonReadError otherwise.
    std::int64_t questionCount() const;

    static TestOmrModel fromMap(const Json& map);
    static TestOmrModel fromJson(const std::string& text);
    // All 35 keys, absent values as null.
    Json toMap() const;
    std::string toJson() const;

    bool operator==(const TestOmrModel& other) const;
};

}  // namespace app
