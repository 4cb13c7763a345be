/*
 * Checks how a finished attempt is reported: the request body that is built, and the states the
 * bloc emits for it. A server attempt goes out as JSON to the sandbox server, whose reply decides
 * between loaded, initial and error. A test-maker attempt is answered on the device and sends
 * nothing. The fixture records the emitted states, and its send() starts a fresh record for each
 * event, so index 0 is the loading state and index 1 the outcome.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/support/test_helpers.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using papers_test::Json;
using sandbox::SandboxResponse;

// A complete successful reply in which only the attempt's id varies; an empty id or an erased
// record turns it into the special cases below.
Json attemptReply(const std::string& id) {
    return {{"status", 200},
            {"msg", ""},
            {"data",
             {{"test_attempt",
               {{"id", id},
                {"test_id", "t1"},
                {"user_id", "42"},
                {"is_completed", "1"},
                {"is_attempted", "1"},
                {"answer", "https://store/a.json"},
                {"answer_url", ""},
                {"time_remaining", "754"},
                {"marks", "12.0"},
                {"started_on", "2026-03-01T09:30:00.000"},
                {"updated_on", "2026-03-01T10:30:00.000"}}}}},
            {"message", "ok"}};
}

// Signs in a user and collects what the bloc emits. Member order matters: the bloc is built from
// `network`, so `network` comes first, and `subscription` comes last so that it is destroyed
// before the list its callback writes to.
class EndTestAttemptTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        subscription = bloc->listen([this](const EndTestAttemptState& state) { states.push_back(state); });
    }
    // Sends `event` and waits for the state after Loading.
    void send(EndTestAttemptEvent event) {
        // Without this the states of an earlier event would still fill indexes 0 and 1.
        states.clear();
        bloc->add(std::move(event));
        // Two states are expected for each event, loading and outcome; a bloc that stops at
        // loading runs into the five seconds and fails the size check.
        testing_support::waitUntil([&] { return states.size() >= 2; }, 5s);
        ASSERT_GE(states.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<EndTestAttemptLoading>(states[0]));
    }
    TestAnswerPaper paper() const {
        TestAnswerPaper p = papers_test::answerPaper({});
        // A value of its own, so that the time can be recognised in the request body.
        p.timeRemaining = 754;
        return p;
    }

    NetworkHelper network{client};
    std::shared_ptr<EndTestAttemptBloc> bloc = std::make_shared<EndTestAttemptBloc>(network);
    std::vector<EndTestAttemptState> states;
    platform::Subscription subscription;
};

TEST_F(EndTestAttemptTest, TheBodyHasExactlyItsKeysWithMarksAlwaysFractional) {
    const Json plain = EndTestAttemptRequestResource::build(paper(), "https://store/a.json", 12.0, "ts1");
    // Comparing the dumped text also fixes the order of the keys and the form of the numbers: 12.0
    // must not be written as 12.
    EXPECT_EQ(plain.dump(),
              R"({"id":"t1","answer":"https://store/a.json","time_remaining":754,"marks":12.0})");
    EXPECT_EQ(EndTestAttemptRequestResource::build(paper(), "x", -0.5, "ts1")["marks"].dump(), "-0.5");

    const Json pretest = {{"district", "Lucknow (लखनऊ)"}, {"category", "OBC"}, {"gender", "Female"}};
    // The body builder reads the stored answers by series id, so saving them under ts1 is enough
    // to add them to the next body for ts1.
    LocalRepo::savePretestData("ts1", pretest);
    const Json withSheet = EndTestAttemptRequestResource::build(paper(), "x", 7.5, "ts1");
    EXPECT_EQ(withSheet["additional_attributes"], pretest);
    EXPECT_FALSE(
        EndTestAttemptRequestResource::build(paper(), "x", 7.5, "ts2").contains("additional_attributes"))
        << "only the series' own answers go";

    EXPECT_EQ(EndTestAttemptRequestResource::marksText(12), "12.0");
    EXPECT_EQ(EndTestAttemptRequestResource::marksText(-1.25), "-1.25");
}

TEST_F(EndTestAttemptTest, TheServersAnswerDecidesTheState) {
    server.addRoute("POST", "Test_Series/end_test_attemptv4", SandboxResponse::json(attemptReply("88")));
    const Json body = EndTestAttemptRequestResource::build(paper(), "https://store/a.json", 12.0, "ts1");
    send(LoadEndTestAttempt{body});
    ASSERT_TRUE(std::holds_alternative<EndTestAttemptLoaded>(states[1]));
    EXPECT_EQ(std::get<EndTestAttemptLoaded>(states[1]).testAttempt.id, "88");
    EXPECT_EQ(Json::parse(lastRequest().body), body) << "the body goes as JSON";

    // The same route is registered again before each send, and each expectation relies on the
    // newest reply being served.
    server.addRoute("POST", "Test_Series/end_test_attemptv4", SandboxResponse::json(attemptReply("")));
    send(LoadEndTestAttempt{body});
    EXPECT_TRUE(std::holds_alternative<EndTestAttemptInitial>(states[1])) << "an empty id asks again";

    server.addRoute("POST", "Test_Series/end_test_attemptv4",
                    SandboxResponse::envelope(500, "down", nullptr));
    send(LoadEndTestAttempt{body});
    EXPECT_TRUE(std::holds_alternative<EndTestAttemptError>(states[1]));

    // The status still says 200, but the attempt record is gone, so a success status alone does
    // not lead to the loaded state.
    Json broken = attemptReply("88");
    broken["data"].erase("test_attempt");
    server.addRoute("POST", "Test_Series/end_test_attemptv4", SandboxResponse::json(broken));
    send(LoadEndTestAttempt{body});
    EXPECT_TRUE(std::holds_alternative<EndTestAttemptError>(states[1]));
}

TEST_F(EndTestAttemptTest, ATestMakerAttemptEndsOnTheDeviceWithoutARequest) {
    // Drops requests recorded so far, so that the empty list at the end speaks for this event
    // only.
    server.clearRequests();
    send(LoadTestMakerEndTestAttempt{std::make_shared<const TestAnswerPaper>(paper()), "754", 4.0});
    ASSERT_TRUE(std::holds_alternative<EndTestAttemptLoaded>(states[1]));
    // A reference into `states`; another send() would clear the list and leave it dangling.
    const TestAttempt& attempt = std::get<EndTestAttemptLoaded>(states[1]).testAttempt;
    EXPECT_EQ(attempt.id, "t1");
    EXPECT_EQ(attempt.testId, "ts1") << "the gateway opens with the series id";
    // Here the flag is the word "false", while the server's replies carry "1".
    EXPECT_EQ(attempt.isCompleted, "false");
    EXPECT_EQ(attempt.timeRemaining, "754");
    EXPECT_EQ(attempt.marks, "4.0");
    // The answer field holds the paper itself as JSON text, where a server attempt holds the
    // address of an uploaded file.
    EXPECT_EQ(Json::parse(attempt.answer)["id"], "t1");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace app::api_test
