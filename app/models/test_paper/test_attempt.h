#pragma once

#include <QDateTime>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The server's record of an ended attempt; every value travels as text, empty when absent.
struct TestAttempt {
    std::string id;  // the attempt id; empty when the server did not record it
    std::string testId;
    std::string userId;
    std::string isCompleted;
    std::string isAttempted;
    std::string answer;
    std::string answerUrl;
    std::string timeRemaining;
    std::string marks;
    std::optional<QDateTime> startedOn;
    std::optional<QDateTime> updatedOn;

    static TestAttempt fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestAttempt&) const = default;
};

struct TestAttemptData {
    TestAttempt testAttempt;

    static TestAttemptData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestAttemptData&) const = default;
};

// The reply of the end-attempt request; "msg" and "message" are empty when absent.
struct EndTestAttemptResponse {
    std::int64_t status = 0;
    std::string msg;
    TestAttemptData data;
    std::string message;

    static EndTestAttemptResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const EndTestAttemptResponse&) const = default;
};

}  // namespace app
