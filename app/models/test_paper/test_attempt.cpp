#include "app/models/test_paper/test_attempt.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<TestAttempt> kTestAttemptFields{"test attempt",
                                                   {
                                                       {"id", &TestAttempt::id},
                                                       {"test_id", &TestAttempt::testId},
                                                       {"user_id", &TestAttempt::userId},
                                                       {"is_completed", &TestAttempt::isCompleted},
                                                       {"is_attempted", &TestAttempt::isAttempted},
                                                       {"answer", &TestAttempt::answer},
                                                       {"answer_url", &TestAttempt::answerUrl},
                                                       {"time_remaining", &TestAttempt::timeRemaining},
                                                       {"marks", &TestAttempt::marks},
                                                       {"started_on", &TestAttempt::startedOn},
                                                       {"updated_on", &TestAttempt::updatedOn},
                                                   }};

const json::Fields<TestAttemptData> kTestAttemptDataFields{
    "test attempt data",
    {
        {"test_attempt", &TestAttemptData::testAttempt},
    }};

const json::Fields<EndTestAttemptResponse> kEndTestAttemptResponseFields{
    "end attempt reply",
    {
        {"status", &EndTestAttemptResponse::status},
        {"msg", &EndTestAttemptResponse::msg},
        {"data", &EndTestAttemptResponse::data},
        {"message", &EndTestAttemptResponse::message},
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
