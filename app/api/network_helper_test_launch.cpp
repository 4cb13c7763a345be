// The operations that start tests: attempt checks, OMR attempts and subjective tests.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/api/fetch_data_exception.h"
#include "app/models/json_read.h"
#include "app/models/subjective_test/subjective_test_attempt_response.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_term.h"
#include "app/models/test_title_data.h"

namespace app {
namespace {

// Used-up attempts come back as a 404, which the client reports as a failure.
QCoro::Task<bool> attemptAllowed(NetworkHelper& network, const ApiOperation& op,
                                 NetworkHelper::Params params) {
    try {
        // The answer is dropped, because returning without an exception is already the "allowed"
        // result.
        co_await network.exchange(op, std::move(params));
        co_return true;
    } catch (const FetchDataException& failure) {
        // Only a 404 becomes false. Other statuses, and failures with no answer, are rethrown so
        // that a lost connection isn't taken for used-up attempts.
        if (failure.answer() && failure.answer()->statusCode == 404) co_return false;
        throw;
    }
}

TestPDFData testOfData(const nlohmann::ordered_json& body) {
    return TestPDFData::fromJson(json::requireObject(body, "data"));
}

// The test as sent, once it reads as a test (a record that does not fails the request); none for
// a "data" that is missing, null or empty.
std::optional<nlohmann::ordered_json> testTitleOfData(const nlohmann::ordered_json& body) {
    json::requireObjectValue(body, "test title by id");
    const nlohmann::ordered_json* data = json::member(body, "data");
    // An empty array or object counts as none: {"data": []} stops here. A non-empty array such as
    // [1] passes this test and is left to requireObject below.
    if (!data || (data->is_array() && data->empty()) || (data->is_object() && data->empty()))
        return std::nullopt;
    const nlohmann::ordered_json& test = json::requireObject(body, "data");
    (void)TestTitleData::fromJson(test);
    // Returns a copy of the JSON, since test refers into the caller's body. The parsed
    // TestTitleData is discarded; it serves just as a check.
    return test;
}

}  // namespace

QCoro::Task<bool> NetworkHelper::checkTestAttempts(Params params) {
    // attemptAllowed is a coroutine holding this helper by reference, so the helper must outlive
    // the returned task. The parameters are moved into the coroutine's own frame.
    return attemptAllowed(*this, ApiEndPoints::checkTestAttempts, std::move(params));
}

QCoro::Task<bool> NetworkHelper::checkOMRTestAttempts(Params params) {
    return attemptAllowed(*this, ApiEndPoints::checkOMRTestAttempts, std::move(params));
}

QCoro::Task<TestPDFData> NetworkHelper::getOmrTestById(Params params) {
    // Shares testOfData with getTestSubjectiveById, so both kinds of test are read as TestPDFData
    // from an object under "data".
    return fetch(ApiEndPoints::getOmrTestById, std::move(params), &testOfData);
}

QCoro::Task<TestPDFData> NetworkHelper::getTestSubjectiveById(Params params) {
    return fetch(ApiEndPoints::getTestSubjectiveById, std::move(params), &testOfData);
}

QCoro::Task<TestTerm> NetworkHelper::getTestTerms(Params params) {
    return fetch(ApiEndPoints::getTestTerms, std::move(params), &TestTerm::fromJson);
}

QCoro::Task<std::optional<nlohmann::ordered_json>> NetworkHelper::getTestTitleById(Params params) {
    return fetch(ApiEndPoints::getTestTitleById, std::move(params), &testTitleOfData);
}

QCoro::Task<bool> NetworkHelper::startOmrTest(Params body) {
    // No status is translated here, so a 404 is thrown, unlike in the attempt checks; true is the
    // only value returned. Ending and reattempting follow the same pattern.
    co_await exchange(ApiEndPoints::startOmrTest, std::move(body));
    co_return true;
}

QCoro::Task<bool> NetworkHelper::endOmrTest(Params body) {
    co_await exchange(ApiEndPoints::endOmrTest, std::move(body));
    co_return true;
}

QCoro::Task<bool> NetworkHelper::reattemptOmrTest(Params body) {
    co_await exchange(ApiEndPoints::reattemptOmrTest, std::move(body));
    co_return true;
}

QCoro::Task<std::optional<SubjectiveTestAttemptResponse>> NetworkHelper::getSubjectiveTestAttempt(
    Params params) {
    TextMap headers;
    // The language is fixed to "en" for this request and does not depend on the caller's
    // parameters.
    headers.entries.emplace_back(u"language"_qs, u"en"_qs);
    HttpAnswer answer;
    try {
        answer = co_await send(ApiEndPoints::getSubjectiveTestAttempt, std::move(params), std::move(headers));
    } catch (const FetchDataException& failure) {
        // An answer outside 2xx means nothing was submitted; only a missing answer fails.
        if (!failure.answer()) throw;
        co_return std::nullopt;
    }
    // A 2xx answer other than 200, such as 204, also counts as none, as does a 200 whose body is
    // missing, null or an empty string. The body must be known to exist and be a string before
    // get_ref is called. An empty object {} is not filtered and reaches fromJson.
    if (answer.statusCode != 200 || !answer.body || answer.body->is_null() ||
        (answer.body->is_string() && answer.body->get_ref<const std::string&>().empty()))
        co_return std::nullopt;
    co_return SubjectiveTestAttemptResponse::fromJson(*answer.body);
}

QCoro::Task<PostSubjectiveTestResponse> NetworkHelper::postSubjectiveTestAnswer(Params body) {
    HttpAnswer answer;
    try {
        answer = co_await send(ApiEndPoints::postSubjectiveTestAnswer, std::move(body));
    } catch (const FetchDataException& failure) {
        // A refusal outside 2xx still carries the server's message.
        if (!failure.answer()) throw;
        // The answer is copied out because the exception ends with this handler, and the parsing
        // below serves accepted and refused posts alike.
        answer = *failure.answer();
    }
    // An answer without a body is passed on as JSON null, leaving the outcome to
    // PostSubjectiveTestResponse::fromJson.
    co_return PostSubjectiveTestResponse::fromJson(answer.body.value_or(nlohmann::ordered_json()));
}

}  // namespace app
