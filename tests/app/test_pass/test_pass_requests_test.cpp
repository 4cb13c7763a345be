#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <memory>
#include <vector>

#include "app/api/network_time.h"
#include "app/base/timer_seam.h"
#include "app/blocs/test_launch/test_launch.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/test_submission.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/blocs/test_series/testpass_bloc.h"
#include "app/flavors/flavor_config.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/test_pass/test_pass_fixture.h"

namespace test_pass_test {
namespace {

using namespace app;
using sandbox::SandboxResponse;

// A series of the pass and its tests are asked of the test-pass server, while a request of the rest
// of the app started meanwhile goes to the institute; every test-pass request names the institute.
TEST_F(TwoHostTest, ScopedSeriesRequestsGoToThePassHostOnly) {
    auto series = std::make_shared<TestSeriesBloc>(network);
    auto titles = std::make_shared<TestTitleBloc>(network);
    StateLog seriesLog(*series);
    StateLog titlesLog(*titles);

    series->add(LoadTestSeriesSubjects{u"811"_qs, true});
    titles->add(LoadTestTitle{u"-1"_qs, u"811"_qs, u"8111"_qs, true});
    series->add(LoadTestSeriesSubjects{u"901"_qs});  // a dashboard's series meanwhile

    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            int answers = 0;
            for (const auto& state : seriesLog.states)
                answers += std::holds_alternative<TestSeriesSubjectLoaded>(state);
            return answers == 2;
        },
        10s));
    ASSERT_TRUE(titlesLog.waitFor<TestTitleLoaded>());

    std::vector<std::string> passSubjects, homeSubjects;
    for (const auto& state : seriesLog.states)
        if (const auto* loaded = std::get_if<TestSeriesSubjectLoaded>(&state))
            (loaded->seriesId == u"811"_qs ? passSubjects : homeSubjects)
                .push_back(loaded->subjects.front().subjectid);
    EXPECT_EQ(passSubjects, std::vector<std::string>{"8111"});
    EXPECT_EQ(homeSubjects, std::vector<std::string>{"9011"});

    const auto* loaded = titlesLog.last<TestTitleLoaded>();
    ASSERT_EQ(loaded->reply.testTitles.size(), 4u);
    for (const auto& test : loaded->reply.testTitles) EXPECT_TRUE(test.testPass);

    // The two requests run at once, so they may arrive in either order.
    std::vector<std::string> passPaths = paths(passServer);
    std::sort(passPaths.begin(), passPaths.end());
    EXPECT_EQ(passPaths, (std::vector<std::string>{"get/test_titleV2", "get/testseries_subjects"}));
    for (const auto& request : passServer.requests())
        EXPECT_EQ(request.param("client_api_url"), env->alias.toStdString()) << request.path;
    EXPECT_EQ(paths(server), std::vector<std::string>{"get/testseries_subjects"});
    EXPECT_EQ(server.requests().front().param("client_api_url"), std::nullopt);
}

// An unscoped test list stays on the institute and its tests are not marked.
TEST_F(TwoHostTest, UnscopedTestsStayHome) {
    auto titles = std::make_shared<TestTitleBloc>(network);
    StateLog log(*titles);
    titles->add(LoadTestTitle{u"-1"_qs, u"901"_qs, u"-1"_qs});
    ASSERT_TRUE(log.waitFor<TestTitleLoaded>());
    for (const auto& test : log.last<TestTitleLoaded>()->reply.testTitles) EXPECT_FALSE(test.testPass);
    EXPECT_TRUE(passServer.requests().empty());
}

// The subscription: the status is checked like any operation's, and "client_api_url" is the
// institute's own base even while the client's current base points elsewhere.
TEST_F(TwoHostTest, SubscriptionReplyTable) {
    const Json pass{{"id", "70"}, {"is_paid", 1}};
    struct Case {
        const char* name;
        int status;
        Json data;
        bool fails;
        bool hasPass;
    };
    const Case cases[] = {
        {"a pass", 200, Json::array({pass}), false, true},
        {"an empty list: none", 200, Json::array(), false, false},
        {"no list: none", 200, Json(), false, false},
        {"an error status with a record: a failure, never a pass", 500, Json::array({pass}), true, false},
        {"another 2xx status: a failure", 201, Json::array({pass}), true, false},
    };
    env->base = u"https://linked.velmoraclasses.example/"_qs;  // a linked institute's, say
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json body{{"status", c.status}, {"message", "m"}};
        if (!c.data.is_null()) body["data"] = c.data;
        passServer.addRoute("GET", "get/test_pass_subscription_list", SandboxResponse::json(body, c.status));
        passServer.clearRequests();
        std::optional<Json> got;
        bool failed = false;
        try {
            got = testing_support::await(network.loadTestPass());
        } catch (...) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails);
        EXPECT_EQ(got.has_value(), c.hasPass);
        ASSERT_EQ(passServer.requests().size(), 1u);
        EXPECT_EQ(passServer.requests().front().param("client_api_url"), env->alias.toStdString());
    }
}

class TestpassBlocTest : public TwoHostTest {
protected:
    void SetUp() override {
        TwoHostTest::SetUp();
        bloc = std::make_shared<TestpassBloc>(network);
        log.emplace(*bloc);
    }
    void TearDown() override {
        log.reset();
        bloc.reset();
        TimerSeam::setManual(false);
        TwoHostTest::TearDown();
    }
    // A machine of its own for the next case: equal states in a row are not emitted again.
    void fresh() {
        log.reset();
        bloc = std::make_shared<TestpassBloc>(network);
        log.emplace(*bloc);
    }
    int categoryLoads() const {
        int count = 0;
        for (const auto& request : passServer.requests())
            count += request.routePath() == "get/get_testseries_exams";
        return count;
    }

    std::shared_ptr<TestpassBloc> bloc;
    std::optional<StateLog<TestpassBloc>> log;
};

TEST_F(TestpassBlocTest, CategoriesLoadWithoutTheSubscriptionOutsideReview) {
    bloc->add(LoadTestpassCategories{});
    ASSERT_TRUE(log->waitFor<TestpassCategoriesLoaded>());
    ASSERT_EQ(log->states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TestpassCategoriesLoading>(log->states[0]));
    const auto& categories = log->last<TestpassCategoriesLoaded>()->reply.data;
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].examId, "11");
    EXPECT_EQ(paths(passServer), std::vector<std::string>{"get/get_testseries_exams"});
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TestpassBlocTest, CategoryAnswersTable) {
    struct Case {
        const char* name;
        int status;
        Json body;
        bool noData;
    };
    const Case cases[] = {
        {"an empty list", 200, Json{{"status", 200}, {"data", Json::array()}}, true},
        {"no list", 200, Json{{"status", 200}}, true},
        {"an error status", 500, Json{{"status", 500}, {"data", Json::array()}}, false},
        {"a list of another shape", 200, Json{{"status", 200}, {"data", "none"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passServer.addRoute("GET", "get/get_testseries_exams", SandboxResponse::json(c.body, c.status));
        fresh();
        bloc->add(LoadTestpassCategories{});
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return log->last<TestpassCategoriesNoData>() || log->last<TestpassCategoriesError>(); },
            10s));
        EXPECT_EQ(log->last<TestpassCategoriesNoData>() != nullptr, c.noData);
    }
}

// In review mode the subscription decides first: an unpaid one refuses without a loading phase;
// none, or a failed reply, never reads as a paid pass.
TEST_F(TestpassBlocTest, ReviewModeTable) {
    flavor->testMode = true;
    env->review = ApiEnvironment::ReviewCreds{u"t"_qs, u"1"_qs};
    struct Case {
        const char* name;
        int status;
        Json data;
        bool refused;  // the review refusal, no loading state
        bool loaded;
    };
    const Case cases[] = {
        {"unpaid pass", 200, Json::array({Json{{"id", "70"}, {"is_paid", 0}}}), true, false},
        {"unpaid pass as text", 200, Json::array({Json{{"id", "70"}, {"is_paid", "0"}}}), true, false},
        {"paid pass", 200, Json::array({Json{{"id", "70"}, {"is_paid", 1}}}), false, true},
        {"no subscription goes on to the categories", 200, Json::array(), false, true},
        {"an error status: the error view", 500, Json::array({Json{{"id", "70"}, {"is_paid", 1}}}), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        passServer.addRoute(
            "GET", "get/test_pass_subscription_list",
            SandboxResponse::json({{"status", c.status}, {"message", "m"}, {"data", c.data}}, c.status));
        fresh();
        bloc->add(LoadTestpassCategories{});
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return log->last<TestpassCategoriesLoaded>() || log->last<TestpassCategoriesError>(); },
            10s));
        EXPECT_EQ(log->last<TestpassCategoriesLoaded>() != nullptr, c.loaded);
        const auto* error = log->last<TestpassCategoriesError>();
        EXPECT_EQ(error && error->message == QString::fromUtf8(TestpassBloc::kReviewRefusal), c.refused);
        if (c.refused) {
            EXPECT_EQ(log->last<TestpassCategoriesLoading>(), nullptr);
        }
    }
}

// The search on the manual timer: what each keystroke leaves after the time that follows it.
TEST_F(TestpassBlocTest, SearchDebounceTable) {
    TimerSeam::setManual(true);
    struct Step {
        const char* text;
        int advanceMs;
        const char* searched;  // the search state last emitted so far, "" for none
    };
    const Step steps[] = {
        {"ma", 800, ""},                                // two letters search nothing
        {"mat", 699, ""},                               // not yet rested
        {"math", 699, ""},                              // a new letter restarts the wait
        {"math", 1, ""},                                // the same text again restarts it too
        {"maths", 700, "maths"},                        // rested: searched
        {"mo", 800, "maths"},                           // back to two letters: the shown search stays
        {"moc", 300, "maths"},   {"mo", 800, "maths"},  // two letters drop the waiting "moc"
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        bloc->add(SearchTestpass{QString::fromUtf8(step.text)});
        testing_support::spin(5ms);
        TimerSeam::advance(std::chrono::milliseconds(step.advanceMs));
        testing_support::spin(5ms);
        const auto* searched = log->last<TestpassSearchState>();
        EXPECT_EQ(searched ? searched->text.toStdString() : std::string(), step.searched);
    }
    int searches = 0;
    for (const auto& state : log->states) searches += std::holds_alternative<TestpassSearchState>(state);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(categoryLoads(), 0);

    // Clearing the field drops a waiting search and brings the categories back.
    bloc->add(SearchTestpass{u"mock"_qs});
    bloc->add(SearchTestpass{QString()});
    ASSERT_TRUE(log->waitFor<TestpassCategoriesLoaded>());
    TimerSeam::advance(1000ms);
    testing_support::spin(5ms);
    EXPECT_TRUE(std::holds_alternative<TestpassCategoriesLoaded>(log->states.back()));
    EXPECT_EQ(categoryLoads(), 1);
}

// The device clock agrees with network time.
class TrackClockAgrees : public NetworkTime {
public:
    QCoro::Task<std::int64_t> offsetMs(QDateTime) override { co_return 0; }
};

// What a start asks of its screen: no password, no sheet; it records what it opens.
class TrackSteps : public TestLaunchSteps {
public:
    QCoro::Task<bool> askPassword(QString) override { co_return false; }
    QCoro::Task<std::optional<Json>> askPretestData() override { co_return std::nullopt; }
    void showMessage(const QString& message) override { messages.push_back(message.toStdString()); }
    void openTestTerms(const Json& test, const std::string& subjectId, bool testPass) override {
        opened.push_back(test.value("id", "") + " " + subjectId + (testPass ? " pass" : " home"));
    }
    void openWebTest(const QString&) override { opened.push_back("web"); }
    void openSubjectiveTest(const std::optional<AllCourseData>&, const TestPDFData&,
                            const std::optional<TestSeriesData>&) override {}
    void openOmrTestTerms(const OmrTestTermsRoute&) override {}
    bool stillShown() const override { return true; }
    std::vector<std::string> messages, opened;
};

class TestPassTrackTest : public TwoHostTest {
protected:
    // A test as its server lists it, its paper on the host that serves the track.
    static Json trackTest(const sandbox::SandboxServer& host, const std::string& id) {
        // The first test of the pass's series as its server lists it, every key there.
        QFile file(
            QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/test_pass_root/bodies/test_titles_811.json"));
        if (!file.open(QIODevice::ReadOnly)) return Json::object();
        Json test = Json::parse(file.readAll().toStdString())["test_titles"][0];
        test["id"] = id;
        test["time"] = "30";
        test["test_questions_url"] = host.baseUrl() + "files/test_papers/paper_501.json";
        test["test_questions_url_2"] = "";
        test["password"] = "";
        return test;
    }

    // The track of one test as its screens drive it: the start checks, the paper and its
    // sections, the answer file and the end of the attempt. `testPass` is the scope the test's
    // card hands on; the card's network is the app's own.
    void runTrack(bool testPass, const Json& test) {
        NetworkTime::setShared(std::make_unique<TrackClockAgrees>());
        TrackSteps steps;
        auto shared = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
        providers.provideValue<NetworkHelper>(shared);
        providers.makeRoot();
        QObject card;  // the test's card, below the providers' root
        std::shared_ptr<NetworkHelper> launchNetwork = TestLaunch::network(&card, testPass);
        bool started = false;
        auto start = [&]() -> QCoro::Task<> {
            co_await TestLaunch::startTest(steps, *launchNetwork, NetworkTime::shared(), "8111", test);
            started = true;
        };
        auto task = start();
        ASSERT_TRUE(testing_support::waitUntil([&] { return started; }, 10s));
        ASSERT_TRUE(steps.messages.empty()) << steps.messages.front();
        const std::string id = test["id"].get<std::string>();
        ASSERT_EQ(steps.opened, std::vector<std::string>{id + " 8111 " + (testPass ? "pass" : "home")});

        auto papers = std::make_shared<TestPaperBloc>(network);
        auto attempts = std::make_shared<EndTestAttemptBloc>(network);
        StateLog paperLog(*papers);
        papers->add(UpdateQuestionDetailsEvent{
            QString::fromStdString(test["test_questions_url"].get<std::string>()), testPass});
        papers->add(UpdateTranslationQuestionDetailsEvent{QString()});
        ASSERT_TRUE(paperLog.waitFor<TestQuestionsLoaded>());
        papers->add(GetJsonModelEvent{test});
        ASSERT_TRUE(paperLog.waitFor<TestPaperLoaded>());
        EXPECT_EQ(papers->testPass(), testPass);

        // A dashboard refresh while the test runs stays with the institute.
        auto series = std::make_shared<TestSeriesBloc>(network);
        StateLog seriesLog(*series);
        series->add(LoadTestSeriesSubjects{u"901"_qs});
        ASSERT_TRUE(seriesLog.waitFor<TestSeriesSubjectLoaded>());

        TestSubmission submission(shared, papers, attempts, 50);
        StateLog submissionLog(submission);
        TestSubmissionRequest request{test, "811", "8111", "0", false, papers->testPass()};
        bool submitted = false;
        auto submit = [&]() -> QCoro::Task<> {
            co_await submission.submit(request);
            submitted = true;
        };
        auto submitting = submit();
        ASSERT_TRUE(testing_support::waitUntil([&] { return submitted; }, 10s));
        ASSERT_TRUE(submissionLog.waitFor<TestSubmissionDone>());
    }
    void TearDown() override {
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        NetworkTime::setShared(nullptr);
        TwoHostTest::TearDown();
    }

    platform::BlocProvider providers;
};

const std::vector<std::string> kTrackPaths = {"Test_Series/check_test_attempts", "Test_Series/test_section",
                                              "post/generateTencentPresignedUrl", "bucket/upload",
                                              "Test_Series/end_test_attemptv4"};

// A pass test's start checks, paper, answer file and end of attempt all go to the test-pass
// server, each naming the institute's base, while the rest of the app keeps to the institute; the
// recorded attempt joins the list of attempted test-pass tests.
TEST_F(TestPassTrackTest, APassTestRunsOnThePassHostOnly) {
    runTrack(true, trackTest(passServer, "8000"));
    for (const std::string& path : kTrackPaths) {
        EXPECT_TRUE(asked(passServer, path)) << path;
        EXPECT_FALSE(asked(server, path)) << path;
    }
    EXPECT_TRUE(asked(server, "get/testseries_subjects"));
    EXPECT_FALSE(asked(passServer, "get/testseries_subjects"));
    for (const auto& request : passServer.requests()) {
        if (request.method != "GET" || request.routePath().starts_with("files/")) continue;
        EXPECT_EQ(request.param("client_api_url"), env->alias.toStdString()) << request.path;
    }
    const auto stored = LocalRepo::getAttemptedTests();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["id"], "8000");
    EXPECT_EQ(stored[0]["test_subject_id"], "8111");
}

// An institute's test runs its whole track on the institute and is no test-pass attempt.
TEST_F(TestPassTrackTest, AnInstituteTestNeverAsksThePassHost) {
    runTrack(false, trackTest(server, "501"));
    for (const std::string& path : kTrackPaths) EXPECT_TRUE(asked(server, path)) << path;
    EXPECT_TRUE(passServer.requests().empty());
    EXPECT_TRUE(LocalRepo::getAttemptedTests().empty());
}

}  // namespace
}  // namespace test_pass_test
