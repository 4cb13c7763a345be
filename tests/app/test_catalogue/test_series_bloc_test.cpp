/*
 * Drives the series, title and Telegram blocs against a sandbox HTTP server and checks both the
 * states they emit and the requests that reach the server. A typical step registers a route,
 * attaches a Recorder, adds an event, waits for the wanted state and only then reads the request
 * log. Routes, the log and the bloc live on through the steps of one test, so later steps replace
 * the route and clear the log or the recorded states where an older entry could satisfy a check.
 * Replies with a delay hold a request open, which lets the tests overtake it or add further events
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/test_catalogue/catalogue_data.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using Kind = TestSeriesListKind;

// Every state a machine emits, in order.
template <typename Machine>
struct Recorder {
    // The listener captures `this`, so a Recorder has to stay where it was built; a copy or move
    // would leave the callback writing to the old object.
    explicit Recorder(Machine& machine)
        : subscription(
              machine.listen([this](const typename Machine::StateType& state) { states.push_back(state); })) {
    }
    // Searches from the newest state backwards and gives nullptr if no S was recorded. The pointer
    // goes into `states`, so it is good only until the next state is recorded or the vector is
    // cleared.
    template <typename S>
    const S* last() const {
        for (auto it = states.rbegin(); it != states.rend(); ++it)
            if (const auto* found = std::get_if<S>(&*it)) return found;
        return nullptr;
    }
    // Satisfied by an S at any position, including one recorded before the call. To wait for a
    // second S, clear `states` first or test something that tells the two apart.
    template <typename S>
    bool waitFor(std::chrono::milliseconds limit = 5s) {
        return testing_support::waitUntil([&] { return last<S>() != nullptr; }, limit);
    }
    // Declared before `subscription`: members are built in this order and destroyed in reverse, so
    // the vector exists when the listener is registered and outlives the subscription.
    std::vector<typename Machine::StateType> states;
    platform::Subscription subscription;
};

class TestSeriesBlocTest : public ApiTest {
protected:
    // The base fixture is set up first. Test pass requests then get the same base address as the
    // others, so one sandbox server sees both, and the stored user id "42" is what the tests
    // expect back as `userid`.
    void SetUp() override {
        ApiTest::SetUp();
        env->testPassBase = env->base;
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
    }
    // Takes the path without its leading slash, as `addRoute` does, and compares it whole. The
    // result holds copies in the order of the log, so `back()` is the latest request.
    std::vector<sandbox::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) found.push_back(request);
        return found;
    }

    // Must stay above `bloc`, whose initializer already uses it.
    NetworkHelper network{client};
    std::shared_ptr<TestSeriesBloc> bloc = std::make_shared<TestSeriesBloc>(network);
};

// Each list: its request, its loaded and empty states, the error of a reply that does not read.
TEST_F(TestSeriesBlocTest, EachListIsOneRequestEndingInItsListEmptyOrErrorState) {
    struct Case {
        const char* name;
        TestSeriesEvent event;
        const char* path;
        std::vector<std::pair<std::string, std::string>> query;
        Kind kind;
    };
    // The names and values in `query` are the ones that must be sent. For "bought" the event
    // carries no value, so "42" can only come from the stored user id.
    const Case cases[] = {
        {"all", LoadAllTestSeries{u"-1"_qs}, "get/test_series", {{"start", "-1"}}, Kind::all},
        {"live", LoadLiveTestSeries{u"0"_qs}, "get/test_series_live", {{"start", "0"}}, Kind::live},
        {"bought", LoadMyTestSeries{}, "get/purchasedtest_series", {{"userid", "42"}}, Kind::mine},
        {"free", LoadPreviousYearPapers{u"-1"_qs}, "get/test_series_free", {{"start", "-1"}}, Kind::free},
        {"test pass",
         LoadTestPassTests{u"-1"_qs, u"7"_qs, u"ssc"_qs},
         "get/test_series",
         {{"exam_id", "7"}, {"search", "ssc"}, {"start", "-1"}},
         Kind::testPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Reply {
            Json body;
            const char* state;
        };
        // A reply with a good list but no "message" is the unreadable one; the last reply below
        // shows that a series with nothing but an id still reads.
        Json noMessage = test_catalogue_test::seriesReply(Json::array({test_catalogue_test::series("1")}));
        noMessage.erase("message");
        // Four replies for each of the five lists make twenty rounds. "empty" is the round in
        // which both `loaded` and `error` must come out false.
        const Reply replies[] = {{test_catalogue_test::seriesReply(Json::array(
                                      {test_catalogue_test::series("1"), test_catalogue_test::series("2")})),
                                  "loaded"},
                                 {test_catalogue_test::seriesReply(Json::array()), "empty"},
                                 {noMessage, "error"},
                                 {test_catalogue_test::seriesReply(Json::array({{{"id", "1"}}})), "loaded"}};
        for (const Reply& reply : replies) {
            SCOPED_TRACE(reply.state);
            // The bloc and the server are reused from round to round; without this the count of
            // one sent request would fail from the second round on.
            server.clearRequests();
            server.addRoute("GET", c.path, SandboxResponse::json(reply.body));
            // A new recorder for each reply makes index 0 the loading state and index 1 the
            // result. This counts on a new listener not being handed the current state.
            Recorder recorder(*bloc);
            bloc->add(c.event);
            ASSERT_TRUE(testing_support::waitUntil([&] { return recorder.states.size() >= 2; }));
            // Waiting stops at two states, so a surplus third one could still be on its way. The
            // short spin gives it time to arrive before the exact count.
            testing_support::spin(20ms);
            ASSERT_EQ(recorder.states.size(), 2u);
            const TestSeriesListRequest* request = listRequestOf(recorder.states[1]);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->kind, c.kind);
            EXPECT_TRUE(std::holds_alternative<TestSeriesLoading>(recorder.states[0]));
            // The lambda is compiled for each alternative of the state. Those without a `series`
            // list fail the `requires` and yield false, so a new state type needs no change here.
            const bool loaded = std::visit(
                [](const auto& s) {
                    if constexpr (requires { s.series.empty(); }) return !s.series.empty();
                    return false;
                },
                recorder.states[1]);
            const bool error = std::holds_alternative<TestSeriesError>(recorder.states[1]);
            EXPECT_EQ(loaded, std::string(reply.state) == "loaded");
            EXPECT_EQ(error, std::string(reply.state) == "error");
            const auto sent = requestsTo(c.path);
            ASSERT_EQ(sent.size(), 1u);
            // Only the listed parameters are compared; a further one in the request would go
            // unnoticed here. The next test compares the full list of names.
            for (const auto& [name, value] : c.query) EXPECT_EQ(sent[0].queryValue(name), value) << name;
        }
    }
}

TEST_F(TestSeriesBlocTest, ATestPassQueryLeavesOutABlankExamAndCarriesTheInstitutesBase) {
    env->alias = u"https://api.institute.example/"_qs;
    server.addRoute("GET", "get/test_series",
                    SandboxResponse::json(
                        test_catalogue_test::seriesReply(Json::array({test_catalogue_test::series("1")}))));
    Recorder recorder(*bloc);
    // The exam id is a single space, not an empty string, so this covers blank text as well.
    bloc->add(LoadTestPassTests{u"-1"_qs, u" "_qs, u"abc"_qs});
    ASSERT_TRUE(recorder.waitFor<AllTestSeriesLoaded>());
    const auto sent = requestsTo("get/test_series");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, value] : sent[0].query) names.push_back(name);
    // Comparing the whole list in order proves the absence of `exam_id` too, and fixes
    // `client_api_url` as the last parameter.
    EXPECT_EQ(names, (std::vector<std::string>{"search", "start", "client_api_url"}));
    EXPECT_EQ(sent[0].queryValue("client_api_url"), "https://api.institute.example/");
}

TEST_F(TestSeriesBlocTest, AnOfflineCopyIsShownUntilTheServerAnswersAndNeverAfter) {
    // Nothing stored: an empty list from the copy, never "no data".
    Recorder recorder(*bloc);
    bloc->add(LoadAllTestSeriesCache{});
    ASSERT_TRUE(recorder.waitFor<AllTestSeriesLoaded>());
    EXPECT_TRUE(recorder.last<AllTestSeriesLoaded>()->series.empty());
    EXPECT_TRUE(recorder.last<AllTestSeriesLoaded>()->fromCache);
    EXPECT_FALSE(recorder.last<AllTestSeriesNoData>());
    // Reading the copy must not touch the network; no route is registered up to here either.
    EXPECT_TRUE(server.requests().empty());

    // A stored copy comes back as it was written.
    LocalRepo::setMyTestSeries({test_catalogue_test::series("5"), test_catalogue_test::series("6")});
    bloc->add(LoadMyTestSeriesCache{});
    ASSERT_TRUE(recorder.waitFor<MyTestSeriesLoaded>());
    EXPECT_EQ(recorder.last<MyTestSeriesLoaded>()->series.size(), 2u);
    EXPECT_EQ(recorder.last<MyTestSeriesLoaded>()->series[0].toJson(), test_catalogue_test::series("5"));

    // Once the server answered, a copy read later yields the server's list, not the old copy.
    server.addRoute("GET", "get/purchasedtest_series",
                    SandboxResponse::json(
                        test_catalogue_test::seriesReply(Json::array({test_catalogue_test::series("7")}))));
    bloc->add(LoadMyTestSeries{});
    // `waitFor` would return at once, since the loaded state read from the copy is already
    // recorded. `fromCache` tells the server's list from it.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto* loaded = recorder.last<MyTestSeriesLoaded>();
        return loaded && !loaded->fromCache;
    }));
    recorder.states.clear();
    bloc->add(LoadMyTestSeriesCache{});
    // The event may emit nothing when the server's list is already shown. The wait then runs out
    // after 2 s and the bloc's current state is accepted instead.
    ASSERT_TRUE(recorder.waitFor<MyTestSeriesLoaded>(2s) ||
                std::holds_alternative<MyTestSeriesLoaded>(bloc->state()));
    const auto& now = std::get<MyTestSeriesLoaded>(bloc->state());
    EXPECT_FALSE(now.fromCache);
    ASSERT_EQ(now.series.size(), 1u);
    EXPECT_EQ(TestSeriesData::text(now.series[0].id), "7");
}

TEST_F(TestSeriesBlocTest, QuizSeriesPageByTenAndMoveOnOnlyAfterAPageCame) {
    // Builds a page of `count` series with consecutive ids: page(9, 10) holds "10" to "18", and
    // page(0, 0) is a readable reply with an empty list.
    const auto page = [](int count, int first) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(test_catalogue_test::series(std::to_string(first + i)));
        return test_catalogue_test::seriesReply(list);
    };
    // `exchange` below reads and clears the flag in one step, so just the first request for "10"
    // fails and the retry gets its page.
    std::atomic<bool> failSecond{true};
    server.addRoute("GET", "get/quiz_test_series", [&](const sandbox::RecordedRequest& request) {
        const std::string start = request.queryValue("start").value_or("");
        if (start == "0") return SandboxResponse::json(page(10, 0));
        if (start == "10") {
            if (failSecond.exchange(false)) return SandboxResponse::json({{"status", 500}}, 500);
            // Nine series after the first ten. The delay keeps this page on its way long enough
            // for the second LoadMoreQuizSeries to arrive while it is still loading.
            SandboxResponse slow = SandboxResponse::json(page(9, 10));
            slow.delay = 150ms;
            return slow;
        }
        return SandboxResponse::json(page(0, 0));
    });
    Recorder recorder(*bloc);
    bloc->add(LoadAllQuizSeries{});
    ASSERT_TRUE(recorder.waitFor<AllTestSeriesLoaded>());
    // Ten series are a full page, so more may follow and `hasMore` is true, although the server
    // has not said so.
    EXPECT_EQ(recorder.last<AllTestSeriesLoaded>()->series.size(), 10u);
    EXPECT_TRUE(recorder.last<AllTestSeriesLoaded>()->hasMore);

    // A failed second page leaves the offset where it was: the next try asks for "10" again.
    bloc->add(LoadMoreQuizSeries{});
    ASSERT_TRUE(recorder.waitFor<TestSeriesError>());
    // Drops the first page's loaded state; otherwise the wait below would be met by it before the
    // retry has run.
    recorder.states.clear();
    bloc->add(LoadMoreQuizSeries{});
    // While that page is on its way a further request is ignored.
    bloc->add(LoadMoreQuizSeries{});
    ASSERT_TRUE(recorder.waitFor<AllTestSeriesLoaded>());
    // The new page is appended to the kept one, 10 + 9 = 19, so the failure in between did not
    // lose the first page.
    EXPECT_EQ(recorder.last<AllTestSeriesLoaded>()->series.size(), 19u);
    EXPECT_FALSE(recorder.last<AllTestSeriesLoaded>()->hasMore) << "9 is less than a page";
    EXPECT_TRUE(recorder.last<AllTestSeriesLoadingMore>());

    // No more pages: nothing is asked.
    bloc->add(LoadMoreQuizSeries{});
    // No state is expected, so there is nothing to wait for; the spin gives an unwanted request
    // time to reach the log.
    testing_support::spin(100ms);
    std::vector<std::string> starts;
    for (const auto& request : requestsTo("get/quiz_test_series"))
        starts.push_back(*request.queryValue("start"));
    // "0" is the first page, the first "10" failed and the second is the retry. The event added
    // during loading and the one after the last page left no trace.
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "10", "10"}));

    // Starting over asks from "0"; an empty first page is "no data", a page after it of 0 ends.
    server.clearRequests();
    failSecond = false;
    // "0" and "10" give full pages with ids from 0 and from 10, and "20" gives an empty one, so
    // the end shows only once a page of 0 has come.
    server.addRoute("GET", "get/quiz_test_series", [&](const sandbox::RecordedRequest& request) {
        const std::string start = request.queryValue("start").value_or("");
        return SandboxResponse::json(page(start == "20" ? 0 : 10, std::stoi(start)));
    });
    recorder.states.clear();
    bloc->add(LoadAllQuizSeries{});
    ASSERT_TRUE(recorder.waitFor<AllTestSeriesLoaded>());
    for (int i = 0; i < 2; ++i) {
        // The bloc is already in the loaded state before the event, so that alone would pass at
        // once. Two more states, loading more and then the result, show that this round has run.
        const std::size_t before = recorder.states.size();
        bloc->add(LoadMoreQuizSeries{});
        ASSERT_TRUE(testing_support::waitUntil([&] {
            return recorder.states.size() >= before + 2 &&
                   std::holds_alternative<AllTestSeriesLoaded>(bloc->state());
        }));
    }
    // 10 + 10 + 0: the empty third page keeps the twenty series and only turns `hasMore` off.
    EXPECT_EQ(std::get<AllTestSeriesLoaded>(bloc->state()).series.size(), 20u);
    EXPECT_FALSE(std::get<AllTestSeriesLoaded>(bloc->state()).hasMore);
    starts.clear();
    for (const auto& request : requestsTo("get/quiz_test_series"))
        starts.push_back(*request.queryValue("start"));
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "10", "20"}));

    // This reply lacks the message as well as the list. The quiz list takes it as no data, while
    // the lists of the first test treat a missing message as an error.
    server.addRoute("GET", "get/quiz_test_series", SandboxResponse::json({{"status", 200}}));
    recorder.states.clear();
    bloc->add(LoadAllQuizSeries{});
    EXPECT_TRUE(recorder.waitFor<AllTestSeriesNoData>()) << "a page without a list";
}

TEST_F(TestSeriesBlocTest, AReplyToARequestAnotherOfItsKindReplacedIsDropped) {
    std::atomic<int> calls{0};
    server.addRoute("GET", "get/test_series_free", [&](const sandbox::RecordedRequest&) {
        // Counts and compares in one step, so exactly one request is the "old" one. The counter
        // also tells the test when that request has arrived.
        const bool first = ++calls == 1;
        SandboxResponse reply = SandboxResponse::json(test_catalogue_test::seriesReply(
            Json::array({test_catalogue_test::series(first ? "old" : "new")})));
        if (first) reply.delay = 300ms;
        return reply;
    });
    Recorder recorder(*bloc);
    bloc->add(LoadPreviousYearPapers{u"-1"_qs});
    // The second event has to wait until the server holds the first request; otherwise the newer
    // one could be counted first and get the "old" reply.
    ASSERT_TRUE(testing_support::waitUntil([&] { return calls == 1; }));
    // A different `start` keeps the two requests apart, yet both are of the same kind, so the
    // second replaces the first.
    bloc->add(LoadPreviousYearPapers{u"-2"_qs});
    ASSERT_TRUE(recorder.waitFor<PreviousYearLoaded>());
    // Outlasts the 300 ms delay, so the old reply has come in by now and would show up in `ids` if
    // it were not dropped.
    testing_support::spin(500ms);
    std::vector<std::string> ids;
    for (const auto& state : recorder.states)
        if (const auto* loaded = std::get_if<PreviousYearLoaded>(&state))
            ids.push_back(TestSeriesData::text(loaded->series.front().id));
    EXPECT_EQ(ids, std::vector<std::string>{"new"});
}

TEST_F(TestSeriesBlocTest, ASeriesByIdIsOnlyAnObjectWithMembers) {
    // An object without members, an empty array and null all mean that there is no such series;
    // each must end in the no-data state, not in an error.
    for (const Json& data : {Json::object(), Json::array(), Json(nullptr)}) {
        SCOPED_TRACE(data.dump());
        server.addRoute("GET", "Test_Series/test_series_by_id",
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", data}}));
        Recorder recorder(*bloc);
        bloc->add(LoadTestSeriesById{u"88"_qs});
        ASSERT_TRUE(recorder.waitFor<TestSeriesSubjectNoData>());
        EXPECT_EQ(recorder.last<TestSeriesSubjectNoData>()->seriesId, u"88"_qs);
    }
    server.addRoute("GET", "Test_Series/test_series_by_id",
                    SandboxResponse::json(
                        {{"status", 200}, {"message", "ok"}, {"data", test_catalogue_test::series("88")}}));
    Recorder recorder(*bloc);
    bloc->add(LoadTestSeriesById{u"88"_qs});
    ASSERT_TRUE(recorder.waitFor<TestSeriesByIdLoaded>());
    EXPECT_EQ(recorder.last<TestSeriesByIdLoaded>()->series.toJson(), test_catalogue_test::series("88"));
    // Three requests came from the loop above, so `back()` picks the one that loaded the series.
    EXPECT_EQ(requestsTo("Test_Series/test_series_by_id").back().queryValue("id"), "88");
}

TEST_F(TestSeriesBlocTest, TheTestsOfASeriesComeWithTheStoredTestSettingsAndAnOlderReplyIsDropped) {
    std::atomic<int> calls{0};
    // The first reply is marked "old" and held back; later ones echo the series id they were asked
    // for, so the id in the state shows which reply was used.
    server.addRoute("GET", "get/test_titleV2", [&](const sandbox::RecordedRequest& request) {
        const bool first = ++calls == 1;
        SandboxResponse reply = SandboxResponse::json(test_catalogue_test::titlesReply(Json::array(
            {test_catalogue_test::test(first ? "old" : request.queryValue("testseriesid").value_or(""))})));
        if (first) reply.delay = 300ms;
        return reply;
    });
    auto titles = std::make_shared<TestTitleBloc>(network);
    Recorder recorder(*titles);
    // Another "start", so that the client sends two requests instead of joining the second to the
    // first; both are for the same series and subject.
    titles->add(LoadTestTitle{u"0"_qs, u"901"_qs, u"9011"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return calls == 1; }));
    // Stored only after the first request has reached the server. With the remote configuration
    // cleared, the "0" checked below has to come from this stored one.
    ConfigurationModel configuration;
    configuration.test.TEST_PDF_POSITION = "0";
    LocalRepo::setConfiguration(configuration);
    FlavorConfig::instance().remoteAppConfig = nullptr;
    titles->add(LoadTestTitle{u"-1"_qs, u"901"_qs, u"9011"_qs});
    ASSERT_TRUE(recorder.waitFor<TestTitleLoaded>());
    testing_support::spin(500ms);
    std::vector<std::string> ids;
    for (const auto& state : recorder.states)
        if (const auto* loaded = std::get_if<TestTitleLoaded>(&state)) {
            ids.push_back(TestTitleData::text(loaded->reply.testTitles.front().id));
            EXPECT_EQ(loaded->testConfig.TEST_PDF_POSITION, "0");
            // The request kept in the state is series and subject without `start`, which is why
            // the two events count as the same request and the later one wins.
            EXPECT_EQ(loaded->request, (TestTitleRequest{u"901"_qs, u"9011"_qs}));
        }
    EXPECT_EQ(ids, std::vector<std::string>{"901"});
    const auto sent = requestsTo("get/test_titleV2").back();
    EXPECT_EQ(sent.queryValue("start"), "-1");
    EXPECT_EQ(sent.queryValue("userid"), "42");
    EXPECT_EQ(sent.queryValue("subject_id"), "9011");

    // Three empty lists are a loaded reply; a test that does not read fails the whole reply.
    server.addRoute("GET", "get/test_titleV2",
                    SandboxResponse::json(test_catalogue_test::titlesReply(Json::array())));
    // Without this the wait below would be met by the loaded state of series "901".
    recorder.states.clear();
    titles->add(LoadTestTitle{u"-1"_qs, u"5"_qs, u"-1"_qs});
    ASSERT_TRUE(recorder.waitFor<TestTitleLoaded>());
    // One test without `is_completed` is enough: the list is not shown with that entry left out,
    // the state is an error.
    Json broken = test_catalogue_test::test("1");
    broken.erase("is_completed");
    server.addRoute("GET", "get/test_titleV2",
                    SandboxResponse::json(test_catalogue_test::titlesReply(Json::array({broken}))));
    titles->add(LoadTestTitle{u"-1"_qs, u"6"_qs, u"-1"_qs});
    ASSERT_TRUE(recorder.waitFor<TestTitleError>());
    // The error names the request it belongs to, here series "6", and not the series "5" that
    // loaded just before.
    EXPECT_EQ(recorder.last<TestTitleError>()->request.seriesId, u"6"_qs);
}

TEST_F(TestSeriesBlocTest, MessengerGroupsAreListedEmptyOrFailAsAWhole) {
    const Json group{{"id", "31"},
                     {"item_type", "3"},
                     {"course_id", "901"},
                     {"group_name", "Group"},
                     {"link", "https://t.me/g"},
                     {"datetime", "2026-01-05 10:00:00"},
                     {"status", "1"}};
    Json undated = group;
    undated.erase("datetime");
    struct Case {
        const char* name;
        Json data;
        // The numbers follow the order of alternatives in the variant: 2 for a list, 3 for none, 4
        // for a failure. Reordering or inserting alternatives means changing the table below.
        int state;  // index of TelegramState
    };
    // In the last case the first group is good, yet the undated second one fails the reply as a
    // whole.
    const Case cases[] = {{"two groups", Json::array({group, group}), 2},
                          {"no group", Json::array(), 3},
                          {"a group without a date", Json::array({group, undated}), 4}};
    auto telegram = std::make_shared<TelegramBloc>(network);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.addRoute("GET", "get/telegram",
                        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", c.data}}));
        // One bloc serves the three cases, so each needs its own recorder for index 1 to be the
        // result of its own event.
        Recorder recorder(*telegram);
        telegram->add(LoadTelegram{u"901"_qs, u"3"_qs});
        ASSERT_TRUE(testing_support::waitUntil([&] { return recorder.states.size() >= 2; }));
        EXPECT_EQ(int(recorder.states[1].index()), c.state);
        const auto sent = requestsTo("get/telegram");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].queryValue("course_id"), "901");
        EXPECT_EQ(sent[0].queryValue("item_type"), "3");
    }
}

}  // namespace
}  // namespace app::api_test
