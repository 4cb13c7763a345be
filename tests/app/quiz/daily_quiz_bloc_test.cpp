/*
 * Checks QuizWindow's verdicts at a fixed time, then drives DailyQuizBloc against the sandbox
 * server. The fixture loads canned answers, stores a user id and records the states the bloc
 * emits. A test adds the routes that must fail, be late or be empty before the event that asks for
 * them, then waits until the awaited state is recorded. Answers arrive asynchronously, so that a
 * dropped state stays away can only be judged after a pause longer than its answer's delay.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/api/network_helper.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;

// Only the id and the two dates are set, so a difference between two rows of the table comes from
// the window alone.
QuizTitlesData windowed(const QDateTime& start, const QDateTime& end) {
    QuizTitlesData quiz;
    quiz.id = "5";
    quiz.datetimestart = start;
    quiz.datetimeend = end;
    return quiz;
}

// Status and attempt are judged apart. When start equals end the status is none whatever the time,
// yet the attempt still follows the clock: ended a minute after, notLive a minute before, start at
// that very moment.
TEST(QuizWindowTest, StatusAndAttemptTable) {
    // The time is passed in rather than read from the machine, which lets the rows sit exactly on
    // a border.
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    using S = QuizWindow::Status;
    using A = QuizWindow::Attempt;
    struct Case {
        const char* name;
        QDateTime start, end;
        S status;
        A attempt;
    };
    // The end is inclusive: at 10:00:00.000 a quiz ending at 09:59:59.999 has ended, while one
    // ending at 10:00:00.000 can still be started.
    const Case cases[] = {
        {"inside the window", now.addSecs(-60), now.addSecs(60), S::none, A::start},
        {"ended a millisecond ago", now.addSecs(-60), now.addMSecs(-1), S::ended, A::ended},
        {"ends this millisecond", now.addSecs(-60), now, S::none, A::start},
        {"starts tomorrow", now.addDays(1), now.addDays(1).addSecs(600), S::upcoming, A::notLive},
        {"start equals end, passed", now.addSecs(-60), now.addSecs(-60), S::none, A::ended},
        {"start equals end, ahead", now.addSecs(60), now.addSecs(60), S::none, A::notLive},
        {"start equals end, now", now, now, S::none, A::start},
        {"end before a start that passed", now.addSecs(-60), now.addSecs(-120), S::none, A::ended},
        {"end before a start ahead", now.addSecs(120), now.addSecs(60), S::upcoming, A::notLive},
        {"no dates", QDateTime(), QDateTime(), S::none, A::start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuizTitlesData quiz = windowed(c.start, c.end);
        EXPECT_EQ(QuizWindow::checkStatus(quiz, now), c.status);
        EXPECT_EQ(QuizWindow::attempt(quiz, now), c.attempt);
    }
    // The end given here is a day before the start, so the expected text shows that only the start
    // is written out.
    EXPECT_EQ(QuizWindow::liveAt(windowed(QDateTime(QDate(2026, 6, 2), QTime(9, 30)), now)),
              u"Quiz will go live at 2026-06-02 09:30:00"_qs);
}

class DailyQuizBlocTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        // Stored before any event is added, because the list requests carry this id as their
        // userid.
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"42"_qs);
        // Listening begins before the first event, so even a brief loading state is kept, in order
        // of arrival.
        subscription = bloc->listen([this](const DailyQuizState& state) { states.push_back(state); });
    }
    // Gives copies of the recorded states of one type, oldest first. The result is a snapshot, so
    // waits call it again on each try.
    template <typename S>
    std::vector<S> all() const {
        std::vector<S> found;
        for (const auto& state : states)
            if (const auto* s = std::get_if<S>(&state)) found.push_back(*s);
        return found;
    }
    void delayQuizzesOf(const std::string& exam, std::chrono::milliseconds delay) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/quiztitles";
        route.match = {{"uniqueexam", exam}};
        route.response =
            SandboxResponse::json({{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", ""}});
        route.response.delay = delay;
        server.addRoute(std::move(route));
    }

    // Members are destroyed in reverse order: the subscription goes first, while the vector its
    // callback writes to still exists, and the network helper outlasts this handle on the bloc
    // built with it.
    NetworkHelper network{client};
    std::shared_ptr<DailyQuizBloc> bloc = std::make_shared<DailyQuizBloc>(network);
    std::vector<DailyQuizState> states;
    platform::Subscription subscription;
};

// Two tabs asked one after the other and answered in reverse order: each list names its exam.
TEST_F(DailyQuizBlocTest, ListsAnsweredInReverseOrderKeepTheirExam) {
    sandbox::Route slow;
    slow.method = "GET";
    slow.path = "get/quiztitles";
    slow.match = {{"uniqueexam", "SSC"}};
    slow.response = SandboxResponse::json(
        {{"status", 200},
         {"msg", ""},
         {"data",
          Json::parse(R"([{"id":"5","title":"Daily GK Quiz","exam":"SSC","datetime":"2026-01-01 09:00:00",
             "datetimestart":"2026-01-01 09:00:00","datetimeend":"2099-12-31 23:00:00"}])")},
         {"message", ""}});
    // Only SSC is held back. It is asked first but answered after 400 ms, while Banking comes
    // straight from the fixtures, so Banking is lists[0] and SSC lists[1]. The differing quiz ids,
    // 71 and 5, show that the contents were not swapped along with the names.
    slow.response.delay = 400ms;
    server.addRoute(std::move(slow));
    bloc->add(LoadQuizTitles{u"-1"_qs, u"SSC"_qs});
    bloc->add(LoadQuizTitles{u"-1"_qs, u"Banking"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return all<QuizTitlesLoaded>().size() == 2; }, 10s));
    const auto lists = all<QuizTitlesLoaded>();
    EXPECT_EQ(lists[0].exam, u"Banking"_qs);
    EXPECT_EQ(lists[0].quizzes.front().id, "71");
    EXPECT_EQ(lists[1].exam, u"SSC"_qs);
    EXPECT_EQ(lists[1].quizzes.front().id, "5");
    for (const auto& request : server.requests()) {
        if (request.routePath() != "get/quiztitles") continue;
        EXPECT_EQ(request.param("start"), "-1");
        EXPECT_EQ(request.param("userid"), "42");
    }
}

// An exam without quizzes and a failed request end in different states, and both still name the
// exam that was asked for.
TEST_F(DailyQuizBlocTest, ListOutcomes) {
    bloc->add(LoadQuizTitles{u"-1"_qs, u"Nobody"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !all<NoQuizTitles>().empty(); }, 10s));
    EXPECT_EQ(all<NoQuizTitles>().front().exam, u"Nobody"_qs);
    sandbox::Route failing;
    failing.method = "GET";
    failing.path = "get/quiztitles";
    failing.match = {{"uniqueexam", ""}};
    failing.response = SandboxResponse::json({{"status", 500}}, 500);
    server.addRoute(std::move(failing));
    bloc->add(LoadQuizTitles{u"-1"_qs, QString()});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !all<DailyQuizError>().empty(); }, 10s));
    EXPECT_EQ(all<DailyQuizError>().front().exam, QString());
}

// A newer request of one exam replaces an older one still on its way (another start, so the two
// are not one request joined).
TEST_F(DailyQuizBlocTest, SupersededListIsDropped) {
    sandbox::Route slow;
    slow.method = "GET";
    slow.path = "get/quiztitles";
    slow.match = {{"uniqueexam", "SSC"}, {"start", "-1"}};
    // The two answers lead to different states: this empty list would give NoQuizTitles, the quick
    // failure gives DailyQuizError. The recorded type therefore tells which request got through.
    slow.response =
        SandboxResponse::json({{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", ""}});
    slow.response.delay = 500ms;
    server.addRoute(std::move(slow));
    sandbox::Route quick;
    quick.method = "GET";
    quick.path = "get/quiztitles";
    quick.match = {{"uniqueexam", "SSC"}, {"start", "0"}};
    quick.response = SandboxResponse::json({{"status", 500}}, 500);
    server.addRoute(std::move(quick));
    bloc->add(LoadQuizTitles{u"-1"_qs, u"SSC"_qs});
    // Lets the first request leave before the second event arrives; the test needs both to reach
    // the server.
    testing_support::spin(50ms);
    bloc->add(LoadQuizTitles{u"0"_qs, u"SSC"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.requests().size() == 2; }, 10s));
    // Longer than the slow answer's 500 ms, so a state made from it would have been recorded by
    // now.
    testing_support::spin(900ms);
    EXPECT_EQ(all<DailyQuizError>().size(), 1u);
    EXPECT_TRUE(all<NoQuizTitles>().empty());
}

// A failed rank is the overview's own error: no question state, so no list pops or warns.
TEST_F(DailyQuizBlocTest, FailedRankIsARankError) {
    sandbox::Route failing;
    failing.method = "GET";
    failing.path = "get/get_quiz_rank";
    failing.match = {{"quiz_id", "5"}};
    failing.response = SandboxResponse::json({{"status", 500}}, 500);
    server.addRoute(std::move(failing));
    bloc->add(LoadQuizRank{"3", "5", "5"});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !all<QuizRankError>().empty(); }, 10s));
    // The error carries the quiz id, so a listener can tell whose rank failed.
    EXPECT_EQ(all<QuizRankError>().front().quizId, "5");
    EXPECT_TRUE(all<QuizQuestionsError>().empty());
}

// The last field of the event comes back as the requester in the loading, loaded and no-data
// states, which lets screens sharing one bloc pick out their own answers.
TEST_F(DailyQuizBlocTest, QuestionStatesNameTheirScreen) {
    QuizTitlesData quiz;
    quiz.id = "5";
    quiz.exam = "SSC";
    bloc->add(LoadQuizQuestions{u"-1"_qs, u"SSC"_qs, quiz, u"tab-SSC"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !all<QuizQuestionsLoaded>().empty(); }, 10s));
    const auto loaded = all<QuizQuestionsLoaded>().front();
    EXPECT_EQ(loaded.requester, u"tab-SSC"_qs);
    EXPECT_EQ(loaded.title, u"SSC"_qs);
    EXPECT_FALSE(loaded.questions.empty());
    EXPECT_EQ(all<QuizQuestionsLoading>().front().requester, u"tab-SSC"_qs);

    // Added once the first load is over, so that load still gets its questions from the fixtures.
    server.addRoute(
        "GET", "get/quizquestion",
        SandboxResponse::json({{"status", 200}, {"message", ""}, {"data", Json::array()}, {"total", 0}}));
    quiz.id = "999";
    bloc->add(LoadQuizQuestions{u"-1"_qs, u"SSC"_qs, quiz, u"hub"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !all<QuizQuestionsNoData>().empty(); }, 10s));
    EXPECT_EQ(all<QuizQuestionsNoData>().front().requester, u"hub"_qs);
    const sandbox::RecordedRequest sent = server.requests().back();
    EXPECT_EQ(sent.param("quizid"), "999");
    EXPECT_EQ(sent.param("start"), "-1");
}

}  // namespace
}  // namespace app::api_test
