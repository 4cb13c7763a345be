/*
 * Drives the daily quiz screen through a navigator against the sandbox server, from the tabs to
 * the questions page and on to the overview. The tabs share one DailyQuizBloc, so the tests check
 * both that the asking tab reacts and that the others keep still. Exams must be stored and failing
 * routes added before the screen opens. Where route changes and messages are judged, record() is
 * called after the lists have loaded, so that only what follows the tap is counted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/api/network_helper.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/helpers/clock.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/test_screen/quiz_overview.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/quiz/quiz_pictures.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;

class DailyQuizScreenTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        providers.provide<DailyQuizBloc>([this] { return std::make_shared<DailyQuizBloc>(network); });
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        (void)nav.replaceAll(below = new QWidget, u"Below"_qs);
        // With the time held here, a quiz starting in 2099 stays upcoming and one whose window
        // spans this moment stays live, whatever day the tests run.
        Clock::setFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        // Lets the events posted by showing the window and setting its first route run before a
        // test begins.
        testing_support::spin(10ms);
    }
    // The order matters: the screens are replaced first, then work they left running gets up to 5
    // s to finish, and only then are the clock and the base fixture released, so late work does
    // not run into the next test.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(20ms);
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        // The fixed time is static state and would otherwise carry over into later tests in the
        // same process.
        Clock::setFixed(std::nullopt);
        ApiTest::TearDown();
    }
    // Gives null when the screen is not on top within 10 s or has another type, so callers assert
    // on the result before using it.
    DailyQuiz* open() {
        app::navigate(below, app::DailyQuizRoute{});
        testing_support::waitUntil([&] { return nav.topRouteName() == u"DailyQuiz"_qs; }, 10s);
        return qobject_cast<DailyQuiz*>(nav.topRoute());
    }
    // True once each tab has at least one card. An exam without quizzes would use up the whole 10
    // s and give false, so this suits only exams that have some.
    static bool everyTabListed(DailyQuiz* screen) {
        return testing_support::waitUntil(
            [&] {
                for (auto* page : screen->pages())
                    if (page->cards().empty()) return false;
                return true;
            },
            10s);
    }
    // Must run before open(). The stored order is the tab order after Latest, so page 1 is SSC and
    // page 2 is Banking.
    static void storeTwoExams() {
        LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::quizUniqueExam),
                                                 uR"([{"exam":"SSC"},{"exam":"Banking"}])"_qs);
    }
    // `path` fails for the quiz `id`: as specific as the sandbox's own answer for that quiz, and
    // added later, so this one answers.
    void fail(const std::string& path, const std::string& key, const std::string& id) {
        sandbox::Route failing;
        failing.method = "GET";
        failing.path = path;
        // The match limits the failure to one id; other quizzes keep their fixture answers.
        failing.match = {{key, id}};
        failing.response = sandbox::SandboxResponse::json({{"status", 500}}, 500);
        server.addRoute(std::move(failing));
    }
    // From now on: the route on top after each change of the stack, and every snack bar shown.
    void record() {
        QObject::connect(&nav, &platform::Navigator::stackChanged, &nav,
                         [this] { tops << nav.topRouteName(); });
        // Collecting from the signal also catches a message that has gone again before the test
        // looks.
        QObject::connect(platform::SnackBarHost::of(&nav), &platform::SnackBarHost::messageShown, &nav,
                         [this](const QString& text) { messages << text; });
    }
    // Reads the text before hiding the bar, and hides it so that a later call cannot pick up the
    // same message. No bar within 3 s gives an empty string.
    QString takeMessage() {
        platform::SnackBarHost* host = platform::SnackBarHost::of(&nav);
        if (!testing_support::waitUntil([&] { return host->isShowing(); }, 3s)) return {};
        const QString text = host->currentMessage();
        host->hideCurrent();
        return text;
    }

    // What record() keeps; made before the navigator, so they outlive its last signal.
    QStringList tops;
    QStringList messages;
    NetworkHelper network{client};
    platform::BlocProvider providers;
    // Declared after the providers and so destroyed before them: screens still on the stack go
    // while their bloc provider exists.
    platform::Navigator nav;
    QWidget* below = nullptr;
};

TEST_F(DailyQuizScreenTest, TabsFromTheStoredExamsEachWithItsOwnList) {
    storeTwoExams();
    DailyQuiz* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tabLabels(), (QStringList{u"Latest"_qs, u"SSC"_qs, u"Banking"_qs}));
    ASSERT_TRUE(everyTabListed(screen));
    EXPECT_EQ(screen->pages()[0]->cards().size(), 2u);
    EXPECT_EQ(screen->pages()[1]->cards().size(), 2u);
    EXPECT_EQ(screen->pages()[2]->cards().size(), 1u);
    quiz_pictures::take(nav, u"daily-quiz"_qs);

    // The SSC tab: a quiz that starts later keeps "Attempt" and says when it goes live.
    DailyQuizCard* later = screen->pages()[1]->cards()[1];
    EXPECT_TRUE(later->statusLine()->text().startsWith(u"Quiz will go live at 2099-01-01"_qs));
    later->attemptButton()->click();
    EXPECT_EQ(takeMessage(), QString::fromUtf8(QuizWindow::kNotLive));

    // A live quiz opens its questions after the wait.
    screen->pages()[1]->cards()[0]->attemptButton()->click();
    // The questions are fetched first behind a loader dialog, so the page is not on top right
    // after the click.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"QuizQuestionsPage"_qs; }, 10s));
}

// A quiz taken from one tab whose rank then fails: the overview over the list shows its own
// failure. No list closes anything or says anything, and the asking tab closed its wait once.
TEST_F(DailyQuizScreenTest, AFailedRankStaysOnTheOverviewOverTheList) {
    storeTwoExams();
    fail("get/get_quiz_rank", "quiz_id", "5");
    DailyQuiz* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(everyTabListed(screen));
    // Declared before the subscription, whose callback holds a reference to it, so the counter
    // outlives the listener.
    int rankErrors = 0;
    const platform::Subscription ranks = platform::BlocProvider::lookup<DailyQuizBloc>(screen)->listen(
        [&](const DailyQuizState& state) { rankErrors += std::holds_alternative<QuizRankError>(state); });
    // Starting only now keeps the opening of the screen out of the record, which is why the first
    // entry can be expected to be the loader dialog.
    record();

    screen->pages()[1]->cards()[0]->attemptButton()->click();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"QuizQuestionsPage"_qs; }, 10s));
    auto* page = qobject_cast<QuizQuestionsPage*>(nav.topRoute());
    ASSERT_TRUE(page);
    page->submit();
    QuizOverview* overview = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return (overview = qobject_cast<QuizOverview*>(nav.topRoute())) != nullptr; }, 10s));
    ASSERT_TRUE(testing_support::waitUntil([&] { return overview->shownPart() == u"error"_qs; }, 10s));
    // Time for a second rank request, a stray pop or a late message to show up before the counts
    // are read.
    testing_support::spin(300ms);

    std::size_t rankRequests = 0;
    for (const auto& request : server.requests()) rankRequests += request.routePath() == "get/get_quiz_rank";
    EXPECT_EQ(rankRequests, 1u);
    EXPECT_EQ(rankErrors, 1);
    // The questions page is missing here because the overview took its place, so going back from
    // the overview leads to the list.
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Below"_qs, u"DailyQuiz"_qs, u"QuizOverview"_qs}));
    EXPECT_EQ(nav.topRoute(), overview) << "nothing closed the overview";
    EXPECT_EQ(overview->shownPart(), u"error"_qs);
    EXPECT_TRUE(messages.isEmpty()) << "no quiz error on any list: " << messages.join(u'|').toStdString();
    // DailyQuiz comes to the top once, when the loader dialog closes. A second entry would mean
    // that something had popped back to the list.
    EXPECT_EQ(tops.count(u"DailyQuiz"_qs), 1) << "the wait closed once: " << tops.join(u' ').toStdString();
    EXPECT_EQ(tops.first(), u"loaderDialog"_qs) << tops.join(u' ').toStdString();
    for (QuizTabTitles* tab : screen->pages()) EXPECT_FALSE(tab->cards().empty()) << "every list stays";
}

// Three tabs listen to the one machine; a quiz whose questions fail closes the asking tab's wait
// and warns once, and the other tabs do nothing.
TEST_F(DailyQuizScreenTest, AFailedQuizWarnsOnceFromTheAskingTab) {
    storeTwoExams();
    fail("get/quizquestion", "quizid", "71");
    DailyQuiz* screen = open();
    ASSERT_NE(screen, nullptr);
    // Quiz 71 is Banking's only one, so waiting for that single card makes the tap below hit the
    // quiz set to fail.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->pages()[2]->cards().size() == 1u; }, 10s));
    record();

    screen->pages()[2]->cards()[0]->attemptButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !messages.isEmpty(); }, 10s));
    // The first message ends the wait above; the pause gives the other two tabs a chance to add a
    // second one or close another route.
    testing_support::spin(300ms);
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(QuizQuestionsOpener::kFailed)});
    // The full trace of one wait: the dialog opens, then closes back to the list. An extra pop
    // would add an entry.
    EXPECT_EQ(tops, (QStringList{u"loaderDialog"_qs, u"DailyQuiz"_qs}));
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Below"_qs, u"DailyQuiz"_qs}));
}

TEST_F(DailyQuizScreenTest, NoStoredExamsGivesLatestOnly) {
    DailyQuiz* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tabLabels(), QStringList{u"Latest"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->pages()[0]->cards().empty(); }, 10s));
    // Collects the exam of each list request, so a request for a tab that does not exist would
    // show as an extra entry. A missing parameter is kept as "?" and cannot pass for one that was
    // sent.
    std::vector<std::string> exams;
    for (const auto& request : server.requests())
        if (request.routePath() == "get/quiztitles")
            exams.push_back(request.param("uniqueexam").value_or("?"));
    EXPECT_EQ(exams, std::vector<std::string>{""});
}

}  // namespace
}  // namespace app::api_test
