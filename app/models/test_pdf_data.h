#pragma once

#include <QDateTime>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/qna.h"
#include "app/models/subjective_test_response_type.h"

namespace app {

// The catalogue record of a PDF, OMR or subjective test. Values the server may leave out are
// optional; the OMR attempt record says which of them it needs.
struct TestPDFData {
    using Json = nlohmann::ordered_json;

    std::optional<std::string> id;
    SubjectiveTestResponseType responseType = SubjectiveTestResponseType::pdf;
    std::optional<std::string> title;
    std::optional<std::string> testSeriesId;
    Json freeFlag;                    // any value
    std::optional<std::string> time;  // minutes
    std::optional<std::string> questions;
    std::optional<std::string> marks;
    std::optional<std::string> pdfUrl;
    std::optional<std::string> saveFlag;
    Json examTheme;  // any value
    std::optional<std::string> termsUrl;
    Json positiveMarks;  // a number or a text of one
    Json negativeMarks;
    std::optional<QDateTime> dateTime;
    std::optional<QDateTime> enddatetime;
    std::optional<std::string> type;
    std::optional<std::string> optionCount;
    std::optional<std::string> solutionUrl;
    std::optional<std::string> solutionPdf;
    std::optional<std::string> solutionPdf2;
    std::optional<std::string> maxTestAttempt;
    std::optional<std::string> showResult;
    std::optional<std::string> showRank;
    std::optional<std::string> showSolutions;
    std::optional<std::string> showTotalStudents;
    Json isCompleted;  // true, false or null
    Json remainingtime;
    std::optional<std::string> enableNegativeMarksForFifthOption;
    std::optional<std::string> allQuestionCompulsary;
    Json isTestAttempted;
    std::optional<std::string> solutionsVideo;
    std::vector<QNA> qna;

    static TestPDFData fromJson(const Json& map);
    Json toJson() const;
    bool operator==(const TestPDFData&) const = default;
};

}  // namespace app
