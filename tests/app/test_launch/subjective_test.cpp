/*
 * Covers subjective tests from their records up to the two blocs that load an attempt and submit
 * answers. The first test checks parsing, request bodies and the attempt window without a server.
 * The bloc tests add an event, wait for the emitted states and compare the last one, with a
 * sandbox server giving the replies. A submission passes the local checks first, then goes to the
 * server, and a success is noted in LocalRepo under its course.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/subjective/subjective_submission_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/models/subjective_test_response_type.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/support/test_helpers.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// One date is unreadable and the rank and base64 fields are left out, so the same record also
// shows which gaps the reader tolerates.
Json attemptResult(const char* status) {
    return {{"id", "5"},
            {"user_id", "42"},
            {"test_id", "t3"},
            {"result_status", status},
            {"attempt_datetime", "not a date"},
            {"result_datetime", "2026-03-02 10:00:00"}};
}

TEST(SubjectiveRecordsTest, KindsRepliesAndBodies) {
    struct Kind {
        Json value;
        std::optional<SubjectiveTestResponseType> type;
    };
    // The names come in different letter cases and still match. An unknown name or a null gives no
    // type, whereas a test without any response type, checked after the loop, counts as PDF.
    for (const Kind& k :
         {Kind{"PDF", SubjectiveTestResponseType::pdf}, Kind{"Text", SubjectiveTestResponseType::text},
          Kind{"qna", SubjectiveTestResponseType::qna}, Kind{"essay", std::nullopt},
          Kind{nullptr, std::nullopt}})
        EXPECT_EQ(SubjectiveTestResponseTypes::fromJson(k.value), k.type) << k.value;
    EXPECT_EQ(TestPDFData::fromJson(Json::object()).responseType, SubjectiveTestResponseType::pdf);

    for (const auto& [data, expected] :
         std::vector<std::pair<Json, std::int64_t>>{{"42", 42}, {"abc", 0}, {nullptr, 0}}) {
        Json reply = {{"status", 200}, {"message", "m"}};
        // The null row stands for a reply without the "data" key; like the unreadable "abc", it
        // reads as 0.
        if (!data.is_null()) reply["data"] = data;
        EXPECT_EQ(PostSubjectiveTestResponse::fromJson(reply).data, expected) << data;
    }
    const auto result = SubjectiveTestAttemptResult::fromJson(attemptResult("0"));
    EXPECT_EQ(result.base64, "");
    EXPECT_EQ(result.rank, 0);
    EXPECT_FALSE(result.attemptDatetime);
    EXPECT_TRUE(result.resultDatetime);
    // Unlike the date, rank and base64 fields, test_id is required, and its absence throws.
    Json missing = attemptResult("0");
    missing.erase("test_id");
    EXPECT_THROW(SubjectiveTestAttemptResult::fromJson(missing), std::exception);

    // All five keys are written even when their values are empty, and dump() also pins their
    // order.
    EXPECT_EQ(
        SubjectiveSubmissionBloc::answerBody("t3", "42", "", "typed", "").dump(),
        R"({"test_id":"t3","userid":"42","response_pdf_link":"","response_text":"typed","remarks":""})");
    TestPDFData qna = TestPDFData::fromJson(
        {{"id", "t4"}, {"QNA", {{{"id", "17"}, {"question_text", "<p>Why?</p>"}}, {{"id", "18"}}}}});
    // Answers are paired with questions by position and trimmed: the first one, "  because ", goes
    // to question 17 as "because".
    EXPECT_EQ(SubjectiveSubmissionBloc::qnaBody(qna, "42", {"  because ", "so"}).dump(),
              R"({"test_id":"t4","userid":"42","qna_responses":[{"question_id":"17","answer":"because"},)"
              R"({"question_id":"18","answer":"so"}],"response_text":"No remarks"})");
    // An answer of blanks alone is empty once trimmed, so the whole body is refused even though
    // the first question is answered.
    EXPECT_THROW(SubjectiveSubmissionBloc::qnaBody(qna, "42", {"a", "  "}), std::exception);

    // One moment is taken for all the window checks, so that they do not depend on how long the
    // test runs.
    const QDateTime now = QDateTime::currentDateTime();
    TestPDFData window;
    EXPECT_TRUE(SubjectiveSubmissionBloc::canAttempt(window, now)) << "no end";
    // Both dates are three days past, yet the test stays open, because equal dates mean that there
    // is no window. Once the start moves to five days ago, the same end closes it.
    window.dateTime = window.enddatetime = now.addDays(-3);
    EXPECT_TRUE(SubjectiveSubmissionBloc::canAttempt(window, now)) << "end equal to start";
    window.dateTime = now.addDays(-5);
    EXPECT_FALSE(SubjectiveSubmissionBloc::canAttempt(window, now));
    window.enddatetime = now.addDays(1);
    EXPECT_TRUE(SubjectiveSubmissionBloc::canAttempt(window, now));
}

// Runs both blocs against the sandbox server and keeps each state they emit, in order. The helpers
// clear the record before adding an event, so a test sees only the states of its own step.
class SubjectiveBlocTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        // The listeners are attached before a test can add an event, so the loading state is
        // recorded too.
        attemptSub =
            attempts->listen([this](const SubjectiveTestAttemptState& s) { attemptStates.push_back(s); });
        submitSub =
            submissions->listen([this](const SubjectiveSubmissionState& s) { submitStates.push_back(s); });
    }
    // A load emits a loading state and then its outcome, hence the wait for two states before the
    // first and last are read.
    SubjectiveTestAttemptState loadAttempt() {
        attemptStates.clear();
        attempts->add(LoadSubjectiveTestAttemptEvent{"t3"});
        testing_support::waitUntil([&] { return attemptStates.size() >= 2; }, 5s);
        EXPECT_EQ(attemptStates.front(), SubjectiveTestAttemptState(SubjectiveTestAttemptLoading{}));
        return attemptStates.back();
    }
    // Waits for the first state other than SubjectiveSubmitting, so it works for a submission
    // refused locally as well as for one the server answers.
    SubjectiveSubmissionState submit(SubjectiveSubmissionEvent event) {
        submitStates.clear();
        submissions->add(std::move(event));
        testing_support::waitUntil(
            [&] {
                return !submitStates.empty() &&
                       !std::holds_alternative<SubjectiveSubmitting>(submitStates.back());
            },
            5s);
        return submitStates.back();
    }

    // The order of the members matters: C++ destroys them from the last to the first, so the
    // subscriptions go before the vectors their listeners fill, and the blocs go before the
    // network helper they were built with.
    NetworkHelper network{client};
    std::shared_ptr<SubjectiveTestAttemptBloc> attempts =
        std::make_shared<SubjectiveTestAttemptBloc>(network);
    std::shared_ptr<SubjectiveSubmissionBloc> submissions =
        std::make_shared<SubjectiveSubmissionBloc>(network);
    std::vector<SubjectiveTestAttemptState> attemptStates;
    std::vector<SubjectiveSubmissionState> submitStates;
    platform::Subscription attemptSub, submitSub;
};

TEST_F(SubjectiveBlocTest, TheAttemptLoadsAsNoDataLoadedOrTheFailuresText) {
    const std::string path = "get/getsubjectivetestattempt";
    server.addRoute("GET", path, SandboxResponse::json({{"result", nullptr}}));
    EXPECT_EQ(loadAttempt(), SubjectiveTestAttemptState(SubjectiveTestAttemptNoData{}));
    EXPECT_EQ(lastRequest().header("language"), "en");

    // The body is a complete attempt, so only the status 500 can be what leads to the no-data
    // state.
    server.addRoute("GET", path, SandboxResponse::json({{"result", attemptResult("0")}}, 500));
    EXPECT_EQ(loadAttempt(), SubjectiveTestAttemptState(SubjectiveTestAttemptNoData{}))
        << "a 500 is not submitted";

    const auto response = SubjectiveTestAttemptResponse::fromJson({{"result", attemptResult("0")}});
    server.addRoute("GET", path, SandboxResponse::json({{"result", attemptResult("0")}}));
    EXPECT_EQ(loadAttempt(), SubjectiveTestAttemptState(SubjectiveTestAttemptLoaded{response, false}));
    // The load left two states in the record and this event adds to them, which is why the wait is
    // for four. The loaded response is kept and only its flag turns true.
    attempts->add(ReattemptSubjectiveTestEvent{response});
    testing_support::waitUntil([&] { return attemptStates.size() >= 4; }, 2s);
    EXPECT_EQ(attemptStates.back(), SubjectiveTestAttemptState(SubjectiveTestAttemptLoaded{response, true}));

    // A result with nothing but an id lacks required fields. It must end as an error, not as the
    // no-data state that a null result gives.
    server.addRoute("GET", path, SandboxResponse::json({{"result", {{"id", "5"}}}}));
    EXPECT_TRUE(std::holds_alternative<SubjectiveTestAttemptError>(loadAttempt())) << "an unreadable reply";
}

TEST_F(SubjectiveBlocTest, SubmissionsCheckFirstAndARefusalShowsTheServersMessage) {
    TestPDFData pdfTest = TestPDFData::fromJson({{"id", "t3"}, {"response_type", "pdf"}});
    // Remarks do not replace the file. The check happens before any request, which the empty
    // request list confirms.
    EXPECT_EQ(submit(SubmitSubjectiveAnswer{pdfTest, "", "", "my remarks", ""}),
              SubjectiveSubmissionState(SubjectiveSubmitFailed{u"Exception: Please select a file"_qs}));
    EXPECT_TRUE(server.requests().empty());

    // The file is missing here too, but the message is about the end: the window is checked before
    // the file.
    TestPDFData ended = pdfTest;
    ended.dateTime = QDateTime::currentDateTime().addDays(-9);
    ended.enddatetime = QDateTime::currentDateTime().addDays(-2);
    EXPECT_EQ(submit(SubmitSubjectiveAnswer{ended, "", "", "", ""}),
              SubjectiveSubmissionState(SubjectiveSubmitFailed{u"Test has ended"_qs}));

    // A refusal carries the server's words; nothing is recorded as attempted.
    server.addRoute("POST", "post/postsubjectivetest",
                    SandboxResponse::json({{"status", 400}, {"message", "Submission window closed"}}, 400));
    TestPDFData textTest = TestPDFData::fromJson({{"id", "t3"}, {"response_type", "TEXT"}});
    // No user has been stored, so the expected body below has an empty userid.
    EXPECT_EQ(submit(SubmitSubjectiveAnswer{textTest, "", "typed", "r", "c1"}),
              SubjectiveSubmissionState(SubjectiveSubmitRefused{u"Submission window closed"_qs}));
    EXPECT_EQ(
        Json::parse(lastRequest().body),
        Json::parse(
            R"({"test_id":"t3","userid":"","response_pdf_link":"","response_text":"typed","remarks":"r"})"));
    EXPECT_TRUE(LocalRepo::getAttemptedSubjectiveTests("c1").empty());

    // The same route now accepts, and only this answer records "t3" as attempted under course
    // "c1".
    server.addRoute(
        "POST", "post/postsubjectivetest",
        SandboxResponse::json({{"status", 200}, {"message", "Submitted Successfully"}, {"data", "9"}}));
    EXPECT_EQ(submit(SubmitSubjectiveAnswer{textTest, "", "typed", "r", "c1"}),
              SubjectiveSubmissionState(SubjectiveSubmitted{u"Submitted Successfully"_qs, "t3"}));
    EXPECT_EQ(LocalRepo::getAttemptedSubjectiveTests("c1"), std::vector<std::string>{"t3"});

    // A single blank does not count as an answer, so this fails with a message and not as a
    // refusal by the server.
    TestPDFData qnaTest = TestPDFData::fromJson({{"id", "t4"}, {"QNA", {{{"id", "1"}}}}});
    EXPECT_EQ(
        submit(SubmitQnaAnswers{qnaTest, {" "}}),
        SubjectiveSubmissionState(SubjectiveSubmitFailed{u"Exception: Please answer all questions."_qs}));
}

}  // namespace
}  // namespace app::api_test
