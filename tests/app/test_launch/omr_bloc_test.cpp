/*
 * Runs the OMR test bloc and its countdown through an attempt: start, answering, time over,
 * submission and retry. The fixture joins both blocs to a sandbox server and to a clock that moves
 * only when a test calls `tick`, and collects their states in two vectors. Tests compare three
 * views of the attempt: the record in memory, the copy in local storage and the requests the
 * server got. The first two may differ on purpose, since the countdown writes to storage and
 * leaves the shown record alone.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/omr/omr_test_bloc.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/models/test_pdf_data.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/support/test_helpers.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// The id "o7" is the storage key and "s3" the id sent when starting. The time is in minutes: "30"
// becomes 1800 seconds. The question count stays text, as in the catalogue.
std::shared_ptr<TestOmrModel> omrRecord(const std::string& questions = "3") {
    const Json catalogue = {{"id", "o7"},
                            {"title", "OMR Mock"},
                            {"test_series_id", "s3"},
                            {"time", "30"},
                            {"questions", questions},
                            {"marks", "12"},
                            {"save_flag", "0"},
                            {"pdf_url", "https://cdn/o7.pdf"}};
    return std::make_shared<TestOmrModel>(TestOmrModel::fromPdfData(TestPDFData::fromJson(catalogue)));
}

// Reads storage anew on each call, so a check sees the latest write; nullopt means that no attempt
// is stored for "o7".
std::optional<TestOmrModel> storedOmr() {
    const auto stored = LocalRepo::getTestOmrModelById("o7");
    return stored ? std::optional<TestOmrModel>(TestOmrModel::fromMap(*stored)) : std::nullopt;
}

class OmrBlocTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        LocalRepo::sharedPreferences().setString(QString::fromUtf8(LocalRepoKeys::userId), u"42"_qs);
        subscription = omr->listen([this](const OmrTestState& state) { states.push_back(state); });
        timerSubscription =
            timer->listen([this](const OmrTestTimerState& state) { timerStates.push_back(state); });
    }
    // Looks at the newest state only, so clear `states` first if it may already be an S. Gives
    // nullptr when the time runs out; the pointer is good until `states` changes.
    template <typename S>
    const S* waitFor() {
        testing_support::waitUntil(
            [&] { return !states.empty() && std::holds_alternative<S>(states.back()); }, 5s);
        return states.empty() ? nullptr : std::get_if<S>(&states.back());
    }
    void serveKey(const Json& key) { server.addRoute("GET", "keys/o7.json", SandboxResponse::json(key)); }
    // Submission takes three steps: a POST that hands out the upload address, a PUT of the answer
    // file, and the POST that ends the attempt. Only the last gets `endStatus`, so 500 fails a
    // submission whose upload went through.
    void serveSubmission(int endStatus) {
        const Json address = {{"presignedUrl", server.baseUrl() + "store/answer"},
                              {"actualUrl", "https://cdn.example/o7.json"}};
        server.addRoute("POST", "*",
                        SandboxResponse::json({{"status", 200}, {"data", address}, {"msg", "ok"}}));
        server.addRoute("PUT", "store/answer", SandboxResponse::text("", "text/plain"));
        server.addRoute("POST", "test_omr/end_test_attemptv4",
                        SandboxResponse::text("done", "text/plain", endStatus));
    }
    // Matches the end of the path and returns the first hit, so clear the log before looking for a
    // repeated request.
    std::optional<sandbox::RecordedRequest> sent(const std::string& path) {
        for (const auto& r : server.requests())
            if (r.path.ends_with(path)) return r;
        return std::nullopt;
    }
    // The clock moves before the poll, since the timer reads it there; the events are then
    // processed so that the effects can reach the listeners.
    void tick(std::chrono::milliseconds by) {
        clock += by;
        timer->poll();
        QCoreApplication::processEvents();
    }

    // The order of these members matters: the timer's callback reads `clock`, and `omr` is built
    // from `network` and `*timer`.
    std::chrono::milliseconds clock{100000};
    NetworkHelper network{client};
    std::shared_ptr<OmrTestTimerBloc> timer = std::make_shared<OmrTestTimerBloc>([this] { return clock; });
    std::shared_ptr<OmrTestBloc> omr = std::make_shared<OmrTestBloc>(network, *timer);
    std::vector<OmrTestState> states;
    std::vector<OmrTestTimerState> timerStates;
    // Declared last and therefore destroyed first, before the vectors that the listeners write to.
    platform::Subscription subscription, timerSubscription;
};

TEST_F(OmrBlocTest, StartingSendsTheWholeDurationAndKeepsTheKeyOffTheDeviceUntilSubmission) {
    server.addRoute("POST", "test_omr/start_test", SandboxResponse::text("ok", "text/plain"));
    serveKey(Json::array({{{"question_no", 1}, {"solution", "A"}}}));
    const auto record = omrRecord();
    omr->add(StartTest{record, server.baseUrl() + "keys/o7.json"});
    ASSERT_TRUE(waitFor<QuestionLoaded>());
    EXPECT_EQ(std::get<QuestionLoaded>(states.back()).index, 0u);

    const auto start = sent("test_omr/start_test");
    ASSERT_TRUE(start);
    EXPECT_EQ(Json::parse(start->body),
              Json::parse(R"({"test_id":"s3","user_id":"42","time_remaining":"1800","answer":""})"));
    EXPECT_FALSE(sent("keys/o7.json")) << "the key is fetched at submission";
    EXPECT_FALSE(LocalRepo::getOmrTestSolution("o7"));
    ASSERT_TRUE(storedOmr());
    // The test did not call `initialize`; starting made the three empty attempts and stored them.
    EXPECT_EQ(storedOmr()->testAttempt->size(), 3u);
}

TEST_F(OmrBlocTest, AFailedStartShowsItsFailureWithARetryAndStoresNothing) {
    server.addRoute("POST", "test_omr/start_test",
                    SandboxResponse::text("Attempts closed", "text/plain", 403));
    const auto record = omrRecord();
    const StartTest start{record, ""};
    omr->add(start);
    // The shown message comes from the status 403, not from the body "Attempts closed".
    const OmrTestFailed* failed = waitFor<OmrTestFailed>();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, u"Access forbidden"_qs) << "the failure is shown, not swallowed";
    // The failure carries the same event again, so a retry only has to add it to the bloc.
    EXPECT_EQ(failed->retry, OmrTestEvent(start));
    EXPECT_FALSE(storedOmr());
    EXPECT_TRUE(timerStates.empty()) << "no countdown runs without an attempt";
}

TEST_F(OmrBlocTest, MarksCountOnlyLettersEqualToTheKeyAtTheSamePosition) {
    struct Case {
        const char* name;
        std::vector<std::string> marked;
        std::optional<Json> key;
        std::int64_t marks;
    };
    const Json keyABD = {
        {"data", Json::array({{{"solution", "A"}}, {{"solution", "B"}}, {{"solution", "D"}}})}};
    const Json shortKey = {{"data", Json::array({{{"solution", "A"}}})}};
    // An unmarked question is an empty string, so comparing letters alone would count it as right
    // against an empty solution.
    const Json blankKey = {{"data", Json::array({{{"solution", ""}}, {{"solution", nullptr}}})}};
    const Case cases[] = {
        {"A, none, C against A B D", {"A", "", "C"}, keyABD, 1},
        {"a shorter key counts its positions only", {"A", "B", "D"}, shortKey, 1},
        {"no key stored", {"A", "B", "D"}, std::nullopt, 0},
        {"a key without a list", {"A"}, Json::object(), 0},
        {"an unmarked question never matches", {"", ""}, blankKey, 0},
    };
    for (const Case& c : cases) {
        auto record = omrRecord(std::to_string(c.marked.size()));
        // Creates the attempts, one for each question, that `attemptQuestion` then fills in; blank
        // marks are skipped and stay unmarked.
        record->initialize();
        for (std::size_t i = 0; i < c.marked.size(); ++i)
            if (!c.marked[i].empty()) record->attemptQuestion(i, c.marked[i], 0);
        EXPECT_EQ(OmrTestBloc::countMarks(*record, c.key), c.marks) << c.name;
    }
}

TEST_F(OmrBlocTest, TheCountdownStoresEachSecondCountsTheShownQuestionAndEndsOnce) {
    auto record = omrRecord();
    record->initialize();
    record->timeRemaining = "754";
    omr->add(ResumeTest{record});
    ASSERT_TRUE(waitFor<QuestionLoaded>());
    timer->add(StartTimer{omr, true, record});
    // Lets the start event be handled before the first tick moves the clock, so that the first
    // second is counted.
    QCoreApplication::processEvents();
    tick(1000ms);
    testing_support::waitUntil([&] { return !timerStates.empty(); }, 2s);
    ASSERT_FALSE(timerStates.empty());
    EXPECT_EQ(timerStates.back(), OmrTestTimerState(TimeUpdated{753}));
    EXPECT_EQ(storedOmr()->timeRemaining, "753");
    EXPECT_EQ(record->timeRemaining, "754") << "the shown record keeps its starting value";

    // Eleven more ticks after the first: 753 - 11 = 742 seconds left, and 12 seconds in all on the
    // question shown.
    for (int i = 0; i < 11; ++i) tick(1000ms);
    testing_support::waitUntil([&] { return timerStates.back() == OmrTestTimerState(TimeUpdated{742}); }, 2s);
    // The newest state is still the QuestionLoaded from resuming, which would end the wait before
    // the answer is handled.
    states.clear();
    omr->add(AttemptQuestion{0, record, "B"});
    ASSERT_TRUE(waitFor<QuestionLoaded>());
    EXPECT_EQ(record->testAttempt->at(0).timeConsumed, 12) << "12 ticks on question 1";
    EXPECT_EQ(storedOmr()->testAttempt->at(0).optionSelected, "B");

    // Time over: once, and no tick after it.
    timerStates.clear();
    // Jumps past the 742 seconds left in one step; this must give a single TimeOver and no
    // negative remainder.
    tick(800s);
    testing_support::waitUntil([&] { return !timerStates.empty(); }, 2s);
    tick(1000ms);
    testing_support::spin(50ms);
    ASSERT_EQ(timerStates.size(), 1u);
    EXPECT_EQ(timerStates[0], OmrTestTimerState(TimeOver{}));
    EXPECT_FALSE(timer->isTiming());
}

TEST_F(OmrBlocTest, AnAttemptIsFinishedOnlyOnceTheServerHasItAndAFailedSubmissionCanBeRetried) {
    serveKey(Json::array({{{"question_no", 1}, {"solution", "A"}}, {{"question_no", 2}, {"solution", "B"}}}));
    serveSubmission(500);
    auto record = omrRecord("2");
    record->initialize();
    record->solutionUrl = server.baseUrl() + "keys/o7.json";
    record->attemptQuestion(0, "A", 5);
    // The copy carries "0" as its remaining time and is const, so submitting cannot mark it
    // completed in place.
    const auto copy = std::make_shared<const TestOmrModel>(record->copyWith("0"));
    omr->add(SubmitTest{copy});
    const OmrSubmitFailed* failed = waitFor<OmrSubmitFailed>();
    ASSERT_TRUE(failed);
    ASSERT_TRUE(storedOmr());
    EXPECT_EQ(storedOmr()->completed, "0") << "the attempt stays resumable";
    EXPECT_EQ(storedOmr()->timeRemaining, "0");

    // `sent` returns the first match, so without this the checks below would read the failed try's
    // requests.
    server.clearRequests();
    serveSubmission(200);
    omr->add(failed->retry);
    const OmrTestSubmitted* done = waitFor<OmrTestSubmitted>();
    ASSERT_TRUE(done);
    EXPECT_EQ(storedOmr()->completed, "1");
    const auto end = sent("test_omr/end_test_attemptv4");
    ASSERT_TRUE(end);
    // The answer is the `actualUrl`, not the address used for the upload. One mark: question 1
    // matches A and question 2 was left open.
    EXPECT_EQ(Json::parse(end->body),
              Json::parse(
                  R"({"id":"o7","time_remaining":"0","answer":"https://cdn.example/o7.json","marks":"1"})"));
    ASSERT_TRUE(LocalRepo::getOmrTestSolution("o7")) << "the key is kept for the result";
    const auto upload = sent("store/answer");
    ASSERT_TRUE(upload);
    // The uploaded copy already says completed, while the stored record keeps "0" until the server
    // has accepted the end of the attempt.
    EXPECT_EQ(Json::parse(upload->body)["completed"], "1");
}

}  // namespace
}  // namespace app::api_test
