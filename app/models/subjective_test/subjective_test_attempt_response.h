#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One answered question of a question-and-answer test; every value in its text form.
struct QnaResponse {
    std::string id;
    std::string subjectiveTestId;
    std::string subjectiveResultId;
    std::string questionId;
    std::string userId;
    std::string answer;
    std::string remarks;
    std::string question;

    static QnaResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QnaResponse&) const = default;
};

// The student's submission of a subjective test and its marking.
struct SubjectiveTestAttemptResult {
    std::string id;
    std::string userId;
    std::string testId;
    std::optional<std::string> responsePdfLink;
    std::optional<std::string> marksObtained;
    std::optional<std::string> section1Marks, section2Marks, section3Marks, section4Marks, section5Marks;
    std::optional<std::string> section1Name, section2Name, section3Name, section4Name, section5Name;
    std::optional<std::string> resultPdfLink;
    std::optional<std::string> resultStatus;  // while not "1" a reattempt is offered
    std::optional<std::string> remark;
    std::optional<QDateTime> attemptDatetime;  // absent when the text does not parse
    std::optional<QDateTime> resultDatetime;
    std::string base64;
    std::int64_t rank = 0;
    std::optional<std::string> solutionsVideo;
    std::optional<std::string> solutionPdfLink;
    std::optional<std::vector<QnaResponse>> qna;

    static SubjectiveTestAttemptResult fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SubjectiveTestAttemptResult&) const = default;
};

// The reply of the attempt fetch: {"result": object or null}.
struct SubjectiveTestAttemptResponse {
    std::optional<SubjectiveTestAttemptResult> result;

    static SubjectiveTestAttemptResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SubjectiveTestAttemptResponse&) const = default;
};

// The reply of a submission; accepted only when "message" is exactly "Submitted Successfully".
struct PostSubjectiveTestResponse {
    std::int64_t status = 0;
    std::string message;
    std::int64_t data = 0;  // a decimal integer in any form; 0 otherwise

    static constexpr const char* kAccepted = "Submitted Successfully";
    bool accepted() const { return message == kAccepted; }

    static PostSubjectiveTestResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PostSubjectiveTestResponse&) const = default;
};

}  // namespace app
