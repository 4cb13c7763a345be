#pragma once

#include <optional>
#include <string>

#include <QDateTime>
#include <QMetaType>

#include <nlohmann/json.hpp>

namespace app {

// One objective test: the record every test path passes along (list, card, start checks, test
// screen, submission, results). Members hold the value the server sent (in practice a text; the
// switches are "0" and "1"), absent when the key was; the four moments, the two result flags
// and the test-maker flag are typed. A moment that is missing or does not read as a date-time is
// absent (the card then has no window), so one test's bad date never fails the list around it;
// only the two result flags must be there. Its writer is also the stored form of the attempted
// tests, so what it writes reads back into an equal record. Times keep milliseconds: a finer
// fraction the server sends is cut.
struct TestTitleData {
    using Json = nlohmann::ordered_json;
    using Value = std::optional<Json>;

    Value id;
    Value title;
    Value testSeriesId;
    Value freeFlag;  // "0": locked until the series is bought
    Value time;      // minutes, or each section's minutes joined by "+"
    Value questions;
    Value testSolutionsVideo;
    Value showSolutionsVideo;
    Value marks;
    Value partialMarking;
    Value partialScoringScheme;
    bool isCompleted = false;
    bool isTestAttempted = false;
    Value pdfUrl;
    Value saveFlag;
    Value showResult;
    std::optional<QDateTime> resultDateTime;
    Value showRank;
    Value showSolutions;
    Value showPause;
    Value attemptEnabled;
    Value maxTestAttempt;
    Value attemptMandatory;
    std::optional<QDateTime> dateTime;
    std::optional<QDateTime> upcomingDateTime;
    std::optional<QDateTime> enddatetime;
    Value shuffleQuestions;
    Value showSectionselector;
    Value minimumsection;
    Value maximumsection;
    Value password;  // never in a log line
    Value telegramLink;
    Value telegramRank;
    Value telegramScore;
    Value cutoffScore;
    Value enableCalculator;
    Value enableQuestionpaper;
    Value examTheme;
    Value language;
    Value uiType;
    Value showTotalStudents;
    Value showPercentile;
    Value showSolutionsImage;
    Value testSolutionsImage;
    Value showSolutionsPdf;
    Value testSolutionsPdf;
    Value testQuestionsUrl;  // empty: not published
    Value testQuestionsUrl2;
    Value testSubjectId;
    Value thumbnail;
    Value testSolutionsPdf2;
    Value isPaid;
    Value remainingAttempt;  // text or number
    bool fromTestMaker = false;
    Value testSolutionsLink;
    Value allQuestionCompulsory;
    // Not part of the record's JSON: the test belongs to a test pass, so every request about it
    // goes to the test-pass server.
    bool testPass = false;

    // The members copyWith may change; an empty one keeps the old value.
    struct Changes {
        std::optional<bool> isCompleted;
        std::optional<bool> isTestAttempted;
        Value testSeriesId;
        Value testSubjectId;
        Value thumbnail;
    };

    static TestTitleData fromJson(const Json& map);
    Json toJson() const;
    TestTitleData copyWith(const Changes& changes) const;
    // The text form of a member as screens show and compare it (the empty text when absent).
    static std::string text(const Value& value);
    // For logs: a few members, never the password.
    std::string toString() const;
    bool operator==(const TestTitleData&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::TestTitleData)
