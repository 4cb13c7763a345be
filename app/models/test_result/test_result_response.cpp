/*
 * Reads and writes the reply about a stored attempt through three nested levels: the envelope
 * holds the data record, and the data record holds the attempt and two paper links. Each level has
 * its own table, used in both directions. Missing values inside the attempt fall back to empty
 * text, but the attempt itself has no fallback, so a data record without one does not read.
 */
#include "app/models/test_result/test_result_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Of the attempt the result needs only its answer link, and only when it has no answer paper of
// its own: every value is kept in its text form, empty when absent, and a moment that does not
// read is none.
using Attempt = TestResultAttempt;
// Text form removes the difference between a "test_id" of 7 and one of "7": both are held as the
// same text, and toJson can no longer tell which was sent. Marks of 0 are held as "0", so they
// stay distinct from absent marks, which are empty.
const json::Fields<Attempt> kTestResultAttemptFields{
    "test attempt",
    {
        {"id", &Attempt::id, json::textFormOrEmpty},
        {"test_id", &Attempt::testId, json::textFormOrEmpty},
        {"user_id", &Attempt::userId, json::textFormOrEmpty},
        {"is_completed", &Attempt::isCompleted, json::textFormOrEmpty},
        {"is_attempted", &Attempt::isAttempted, json::textFormOrEmpty},
        {"answer", &Attempt::answer, json::textFormOrEmpty},
        {"answer_url", &Attempt::answerUrl, json::textFormOrEmpty},
        {"time_remaining", &Attempt::timeRemaining, json::textFormOrEmpty},
        {"marks", &Attempt::marks, json::textFormOrEmpty},
        {"started_on", &Attempt::startedOn, json::absentWhenUnreadable},
        {"updated_on", &Attempt::updatedOn, json::absentWhenUnreadable},
        {"is_revaluated", &Attempt::isRevaluated, json::textFormOrEmpty},
        {"deleted", &Attempt::deleted, json::textFormOrEmpty},
        {"updated_marks", &Attempt::updatedMarks, json::textFormOrEmpty},
    }};

// A reply without "questions2" leaves that link at the member's own empty string, so test for an
// empty text to learn whether there is a translated paper.
const json::Fields<TestResultResponseData> kTestResultDataFields{
    "test result data",
    {
        {"test_attempt", &TestResultResponseData::testAttempt},
        {"questions", &TestResultResponseData::questions, json::keepsDefault},
        {"questions2", &TestResultResponseData::questions2, json::keepsDefault},
    }};

using E = json::Envelope;
// "msg" and "message" are separate members, and neither stands in for the other: a reply that
// sends only "message" leaves msg empty.
const json::Fields<TestResultResponse> kTestResultResponseFields =
    json::envelope<TestResultResponse, E::status, E::msgOrEmpty, E::data, E::messageOrEmpty>(
        "test result reply");

}  // namespace

TestResultAttempt TestResultAttempt::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultAttemptFields.read(map);
}
nlohmann::ordered_json TestResultAttempt::toJson() const { return kTestResultAttemptFields.write(*this); }

TestResultResponseData TestResultResponseData::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultDataFields.read(map);
}
nlohmann::ordered_json TestResultResponseData::toJson() const { return kTestResultDataFields.write(*this); }

// The status is only stored here. Whether its value means success is for the caller to decide.
TestResultResponse TestResultResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultResponseFields.read(map);
}
nlohmann::ordered_json TestResultResponse::toJson() const { return kTestResultResponseFields.write(*this); }

}  // namespace app
