/*
 * Reads and writes the reply to the end-attempt request, which is nested three deep: the reply
 * holds "data", that holds "test_attempt", and that holds the attempt's values. Each level has its
 * own field table, used in both directions. The attempt's own values are read leniently, whereas
 * "status", "data" and "test_attempt" carry no rule for a missing value.
 */
#include "app/models/test_paper/test_attempt.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The ended attempt is kept as the server sent it, in its text form and empty when absent; a
// moment that does not read is none. The submission goes on with whatever of it came.
const json::Fields<TestAttempt> kTestAttemptFields{
    "test attempt",
    {
        {"id", &TestAttempt::id, json::textFormOrEmpty},
        {"test_id", &TestAttempt::testId, json::textFormOrEmpty},
        {"user_id", &TestAttempt::userId, json::textFormOrEmpty},
        {"is_completed", &TestAttempt::isCompleted, json::textFormOrEmpty},
        {"is_attempted", &TestAttempt::isAttempted, json::textFormOrEmpty},
        {"answer", &TestAttempt::answer, json::textFormOrEmpty},
        {"answer_url", &TestAttempt::answerUrl, json::textFormOrEmpty},
        {"time_remaining", &TestAttempt::timeRemaining, json::textFormOrEmpty},
        {"marks", &TestAttempt::marks, json::textFormOrEmpty},
        {"started_on", &TestAttempt::startedOn, json::absentWhenUnreadable},
        {"updated_on", &TestAttempt::updatedOn, json::absentWhenUnreadable},
    }};

// This level has a single key, so a reply has the shape {"data": {"test_attempt": {...}}}.
const json::Fields<TestAttemptData> kTestAttemptDataFields{
    "test attempt data",
    {
        {"test_attempt", &TestAttemptData::testAttempt},
    }};

// "msg" and "message" are two separate keys with a member each; neither fills in for the other.
const json::Fields<EndTestAttemptResponse> kEndTestAttemptResponseFields{
    "end attempt reply",
    {
        {"status", &EndTestAttemptResponse::status},
        {"msg", &EndTestAttemptResponse::msg, json::keepsDefault},
        {"data", &EndTestAttemptResponse::data},
        {"message", &EndTestAttemptResponse::message, json::keepsDefault},
    }};

}  // namespace

TestAttempt TestAttempt::fromJson(const nlohmann::ordered_json& map) { return kTestAttemptFields.read(map); }
nlohmann::ordered_json TestAttempt::toJson() const { return kTestAttemptFields.write(*this); }

TestAttemptData TestAttemptData::fromJson(const nlohmann::ordered_json& map) {
    return kTestAttemptDataFields.read(map);
}
nlohmann::ordered_json TestAttemptData::toJson() const { return kTestAttemptDataFields.write(*this); }

EndTestAttemptResponse EndTestAttemptResponse::fromJson(const nlohmann::ordered_json& map) {
    return kEndTestAttemptResponseFields.read(map);
}
nlohmann::ordered_json EndTestAttemptResponse::toJson() const {
    return kEndTestAttemptResponseFields.write(*this);
}

}  // namespace app
