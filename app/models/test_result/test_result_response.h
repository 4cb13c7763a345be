#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One stored attempt of an objective test. Every value is read in its text form, the empty text
// when absent; the two dates are none when absent or not a date-time ("2024-05-01T10:00:00", or
// with a blank for the "T").
struct TestResultAttempt {
    std::string id;
    std::string testId;
    std::string userId;
    std::string isCompleted;
    std::string isAttempted;
    std::string answer;
    std::string answerUrl;  // the uploaded answer paper
    std::string timeRemaining;
    std::string marks;
    std::optional<QDateTime> startedOn;
    std::optional<QDateTime> updatedOn;
    std::string isRevaluated;
    std::string deleted;
    std::string updatedMarks;

    static TestResultAttempt fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestResultAttempt&) const = default;
};

// The attempt with the links of its question papers; a link is the empty text when there is none
// (or the reply left it out: no translation).
struct TestResultResponseData {
    TestResultAttempt testAttempt;
    std::string questions;
    std::string questions2;

    static TestResultResponseData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestResultResponseData&) const = default;
};

// The whole attempt reply; "msg" and "message" are empty when absent.
struct TestResultResponse {
    std::int64_t status = 0;
    std::string msg;
    TestResultResponseData data;
    std::string message;

    static TestResultResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestResultResponse&) const = default;
};

}  // namespace app
