#include "app/models/test_result/test_result_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Attempt = TestResultAttempt;
const json::Fields<Attempt> kTestResultAttemptFields{"test attempt",
                                                     {
                                                         {"id", &Attempt::id},
                                                         {"test_id", &Attempt::testId},
                                                         {"user_id", &Attempt::userId},
                                                         {"is_completed", &Attempt::isCompleted},
                                                         {"is_attempted", &Attempt::isAttempted},
                                                         {"answer", &Attempt::answer},
                                                         {"answer_url", &Attempt::answerUrl},
                                                         {"time_remaining", &Attempt::timeRemaining},
                                                         {"marks", &Attempt::marks},
                                                         {"started_on", &Attempt::startedOn},
                                                         {"updated_on", &Attempt::updatedOn},
                                                         {"is_revaluated", &Attempt::isRevaluated},
                                                         {"deleted", &Attempt::deleted},
                                                         {"updated_marks", &Attempt::updatedMarks},
                                                     }};

const json::Fields<TestResultResponseData> kTestResultDataFields{
    "test result data",
    {
        {"test_attempt", &TestResultResponseData::testAttempt},
        {"questions", &TestResultResponseData::questions},
        {"questions2", &TestResultResponseData::questions2},
    }};

using E = json::Envelope;
const json::Fields<TestResultResponse> kTestResultResponseFields =
    json::envelope<TestResultResponse, E::status, E::msg, E::data, E::message>("test result reply");

}  // namespace

TestResultAttempt TestResultAttempt::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultAttemptFields.read(map);
}
nlohmann::ordered_json TestResultAttempt::toJson() const { return kTestResultAttemptFields.write(*this); }

TestResultResponseData TestResultResponseData::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultDataFields.read(map);
}
nlohmann::ordered_json TestResultResponseData::toJson() const { return kTestResultDataFields.write(*this); }

TestResultResponse TestResultResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestResultResponseFields.read(map);
}
nlohmann::ordered_json TestResultResponse::toJson() const { return kTestResultResponseFields.write(*this); }

}  // namespace app
