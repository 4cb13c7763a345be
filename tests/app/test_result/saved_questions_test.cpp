/*
 * Checks the saved questions from the server's rows to the practice page, and two neighbours, the
 * quiz solutions and the student report link. The saved list lives in FlavorConfig, shared by the
 * bloc, the bookmark toggle and the screens, and adopt also writes it to the local store. A load
 * event replaces the list with the server's rows, while a refresh event makes the screen follow
 * the list in memory. The tests therefore compare three things: what the screen holds, what the
 * shared list holds, and how many loads the server saw.
 */
#include <QAbstractButton>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/api/security.h"
#include "app/blocs/test_result/student_report_link.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/blocs/test_run/save_question_status_cubit.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/test_result/result_pages.h"
#include "app/screens/test_result/saved_questions_screen.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/state_pane.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::saved_questions_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using result_screens_test::ResultScreensTest;
using sandbox::SandboxResponse;

class SavedQuestionsTest : public ResultScreensTest {
protected:
    void SetUp() override {
        ResultScreensTest::SetUp();
        // The list outlives a test within the process, so it is emptied before each one; otherwise
        // questions of an earlier test would show up in ids().
        FlavorConfig::instance().savedQuestionsList.clear();
        (void)SavedQuestionsBloc::adopt({});
    }
    // The first `count` rows of the sandbox's paper as the server's saved questions.
    void serveSaved(std::size_t count) {
        QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_papers/paper_501.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const Json paper = Json::parse(file.readAll().toStdString());
        Json rows = Json::array();
        // A count beyond the paper's length serves the whole paper, and 0 serves an empty array
        // with status 200, which plays a server that keeps nothing.
        for (std::size_t i = 0; i < count && i < paper.size(); ++i) rows.push_back(paper[i]);
        // Tests call this again halfway through and count on the newer route answering from then
        // on.
        server.addRoute({"GET",
                         "Test_Series/getSavedQuestions",
                         {},
                         SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", rows}})});
    }
    // True when the pane's current view is a View or has one somewhere below it, since a view may
    // sit inside a wrapper. A pane without a current view gives false.
    template <typename View>
    static bool shows(SavedQuestionsScreen* screen) {
        return qobject_cast<View*>(screen->pane()->current()) != nullptr ||
               (screen->pane()->current() && screen->pane()->current()->findChild<View*>());
    }
    // Counts the list requests received so far by the end of their path, whatever prefix the base
    // address adds. Compare two calls to learn whether a step loaded again.
    std::size_t loads() {
        const auto all = server.requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& request) {
            return request.path.ends_with("/Test_Series/getSavedQuestions");
        }));
    }
    // Reads the shared list and not the screen, so that a test can tell a change in one from a
    // change in the other.
    static QStringList ids() {
        QStringList out;
        for (const auto& question : FlavorConfig::instance().savedQuestionsList)
            out << QString::fromStdString(question->questionId);
        return out;
    }

    // The same bloc goes to the screen, so an event added by the test changes what that screen
    // shows.
    std::shared_ptr<SavedQuestionsBloc> bloc = std::make_shared<SavedQuestionsBloc>(&network);
};

TEST_F(SavedQuestionsTest, ALoadFillsTheSavedListAndAServerWithoutRowsClearsIt) {
    serveSaved(2);
    auto* screen = new SavedQuestionsScreen(u"Saved Questions"_qs, bloc);
    (void)nav.push(screen, u"SavedQuestionsScreen"_qs);
    // No load event has been added by the test: opening the screen starts the first load by
    // itself.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->questions().size() == 2; }, 10s));
    EXPECT_EQ(ids(), (QStringList{u"901"_qs, u"902"_qs}));
    EXPECT_EQ(screen->questions()[0]->questionNumber, 1) << "numbered from 1";
    EXPECT_EQ(screen->findChildren<QWidget*>(u"SavedQuestionCard"_qs).size(), 2);

    // The route changes before the event is added, so the second load meets the empty reply.
    serveSaved(0);
    bloc->add(LoadSavedQuestionsEvent{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return shows<NoData>(screen); }, 10s));
    EXPECT_TRUE(ids().isEmpty()) << "no bookmark shows a question the server no longer keeps";
    EXPECT_EQ(screen->pane()->findChild<NoData*>()->message(), u"No Saved Questions"_qs);
}

TEST_F(SavedQuestionsTest, RemovingTheOnlyQuestionLeavesTheNoneViewThroughTheRefresh) {
    serveSaved(1);
    auto* screen = new SavedQuestionsScreen(u"My Bookmarks"_qs, bloc);
    (void)nav.push(screen, u"SavedQuestionsScreen"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->questions().size() == 1; }, 10s));
    // A copy and not a reference into the screen's list, which the events below are about to
    // empty.
    const SavedQuestion only = screen->questions()[0];
    // What the bookmark toggle does when the server says the question is no longer saved.
    bloc->add(RemoveSavedQuestionsEvent{only});
    std::erase_if(FlavorConfig::instance().savedQuestionsList,
                  [](const auto& question) { return question->questionId == "901"; });
    // The server still serves 901 here, so a refresh that loaded again would bring it back. The
    // refresh has to come after the erase, as it shows what the shared list holds at that moment.
    bloc->add(RefreshSavedQuestionsEvent{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return shows<NoData>(screen); }, 10s));
    // Spins on after the none view first appears, so that a late state change putting the question
    // back would be noticed.
    testing_support::spin(30ms);
    EXPECT_TRUE(shows<NoData>(screen));
    EXPECT_TRUE(screen->questions().empty());
}

TEST_F(SavedQuestionsTest, BeforeTheFirstLoadOfflineAndAFailedLoadOffersRetry) {
    env->userId = u"4209"_qs;  // the sandbox fails this user's list
    // 777 is put in by hand, so finding it after the failure shows that the failed load wrote
    // nothing to the list.
    auto kept = std::make_shared<QuestionDetails>();
    kept->questionId = "777";
    FlavorConfig::instance().savedQuestionsList = {kept};
    auto* screen = new SavedQuestionsScreen(u"Saved Questions"_qs, bloc);
    // Checked before the event loop runs again, because the load that follows replaces this view.
    EXPECT_TRUE(shows<Offline>(screen)) << "nothing loaded yet in this run";
    (void)nav.push(screen, u"SavedQuestionsScreen"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return shows<LoadFailureView>(screen); }, 10s));
    EXPECT_EQ(ids(), QStringList{u"777"_qs}) << "a failed load keeps the list";

    // The user and the route must both be in place before the click, which sends the request at
    // once or soon after.
    env->userId = u"42"_qs;
    serveSaved(3);
    auto* failure = screen->pane()->findChild<LoadFailureView*>();
    ASSERT_NE(failure, nullptr);
    failure->retryButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->questions().size() == 3; }, 10s));
}

TEST_F(SavedQuestionsTest, TheDashboardsLoadFillsTheBookmarksAfterARestart) {
    // A restart: nothing in memory, then the dashboard's load of the saved rows.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_papers/paper_501.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json paper = Json::parse(file.readAll().toStdString());
    // Adopts one row, 902, with neither screen nor request. The call returns the questions, makes
    // isSaved true for them and writes the local store, and the checks below take these in turn.
    const SavedQuestionList adopted = SavedQuestionsBloc::adopt({paper[1]});
    ASSERT_EQ(adopted.size(), 1u);
    EXPECT_TRUE(SaveQuestionStatusCubit::isSaved(*adopted[0], "501"));
    EXPECT_EQ(LocalRepo::getSavedQuestions().size(), 1u);
}

TEST_F(SavedQuestionsTest, AQuestionBookmarkedElsewhereJoinsTheListAtTheRefresh) {
    serveSaved(1);
    // The toggle below is handed no bloc; providing this one at the root puts the screen's own
    // bloc where code outside the screen can reach it.
    providers.provideValue<SavedQuestionsBloc>(bloc);
    auto* screen = new SavedQuestionsScreen(u"Saved Questions"_qs, bloc);
    (void)nav.push(screen, u"SavedQuestionsScreen"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->questions().size() == 1; }, 10s));

    // A result page's bookmark saves 902: the toggle keeps the whole question, so the list
    // behind shows it once the refresh arrives, without another load.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_papers/paper_501.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json paper = Json::parse(file.readAll().toStdString());
    // The ids 501 and 77 are written into the copy to agree with those given to the toggle;
    // isSaved is later asked with the same 501.
    QuestionDetails question =
        TestHelper::getQuestionDetailsList({TestQuestionPaperResponse::fromJson(paper[1])}, 2)[0]->copyWith(
            std::nullopt, std::nullopt, std::nullopt, "501", "77");
    // The reply's data is an object whose key is the question's id and whose value is 1, after
    // which the question counts as saved.
    server.addRoute(
        {"POST",
         "Test_Series/toggleSaveQuestion",
         {},
         SandboxResponse::json({{"status", 200}, {"data", {{question.questionId, 1}}}, {"message", "ok"}})});
    // Taken once the first load is over. An equal count at the end means that 902 came from
    // memory; the saved route would not have given it anyway, since it serves one row.
    const std::size_t loadsBefore = loads();
    SaveQuestionStatusCubit toggle(network, question, "501", "77");
    toggle.toggle();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->questions().size() == 2; }, 10s));
    // A question saved later goes to the end of the shared list, and the screen keeps that order.
    EXPECT_EQ(QString::fromStdString(screen->questions()[1]->questionId), ids().back());
    EXPECT_EQ(screen->questions()[1]->question, question.question) << "the question itself, not only its id";
    EXPECT_TRUE(SaveQuestionStatusCubit::isSaved(question, "501"));
    EXPECT_EQ(loads(), loadsBefore);
}

TEST(SavedPracticeTest, TheLooksOfTheOptionsOnceAnswered) {
    using saved_practice::OptionLook;
    // Option numbers count from 1 and are split at commas, with spaces allowed. Text that is no
    // number gives an empty set, not an error.
    EXPECT_EQ(saved_practice::rightOptions("3"), (std::set<int>{3}));
    EXPECT_EQ(saved_practice::rightOptions("1, 3"), (std::set<int>{1, 3}));
    EXPECT_TRUE(saved_practice::rightOptions("x").empty());
    struct Case {
        int option, selected;
        std::set<int> right;
        OptionLook look;
    };
    // An option in the right set looks right whether it was picked or not, the picked one looks
    // wrong if it is not in the set, and the rest stay plain. With 3 right and 2 picked, options
    // 1, 2 and 3 are plain, wrong and right. A selection of 0 matches no option, so nothing looks
    // wrong.
    const std::vector<Case> cases{
        {2, 2, {3}, OptionLook::wrong},    {3, 2, {3}, OptionLook::right}, {1, 2, {3}, OptionLook::plain},
        {3, 3, {3}, OptionLook::right},    {1, 0, {3}, OptionLook::plain}, {3, 2, {1, 3}, OptionLook::right},
        {1, 2, {1, 3}, OptionLook::right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saved_practice::optionLook(c.option, c.selected, c.right), c.look)
            << c.option << " of " << c.selected;
}

TEST_F(SavedQuestionsTest, ThePracticePageAnswersOnceAndWalksThroughTheList) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/test_papers/paper_501.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json paper = Json::parse(file.readAll().toStdString());
    std::vector<Json> rows(paper.begin(), paper.end());
    const SavedQuestionList list = SavedQuestionsBloc::adopt(rows);
    ASSERT_EQ(list.size(), 4u);
    auto* page = new SavedQuestionPage(list, 0);
    (void)nav.push(page, u"SavedQuestionPage"_qs);
    // 901's answer is option 2.
    page->pick(1);
    using saved_practice::OptionLook;
    // Picks count from 1 but looks() counts from 0: pick(1) turns entry 0 wrong, and the right
    // option 2 is entry 1.
    EXPECT_EQ(page->looks(), (std::vector<OptionLook>{OptionLook::wrong, OptionLook::right, OptionLook::plain,
                                                      OptionLook::plain}));
    EXPECT_TRUE(page->solutionShown());
    // Option 2 is the right answer, so entry 0 would lose its wrong look if this pick were taken.
    page->pick(2);
    EXPECT_EQ(page->looks()[0], OptionLook::wrong) << "a second pick changes nothing";
    page->back();
    EXPECT_EQ(page->index(), 0) << "the first stays";
    // Going back from the first question does not move the index, yet it drops the answer, so the
    // question can be answered afresh.
    EXPECT_FALSE(page->answered());
    page->forward();
    page->forward();
    page->forward();
    // Three steps from 0 reach 3, the last of the four rows.
    EXPECT_EQ(page->index(), 3);
    // Clearing returns to the first question, so the closing steps below start from 0 again.
    page->clear();
    EXPECT_EQ(page->index(), 0);
    page->forward();
    page->forward();
    page->forward();
    page->forward();
    // The first three steps lead to index 3 and the fourth pops the page. The wait is on the
    // route's name and not on the page, which may be gone by then.
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"Home"_qs; }, 5s))
        << "forward on the last question closes the page";
}

// Options 3 and 4 are left without text, which the check of an answer naming option 3 relies on.
QuizQuestionsData quizQuestion(std::string answer, std::string text, std::string video,
                               std::string image = {}) {
    QuizQuestionsData q;
    q.question = "<p>Q</p>";
    q.option1 = "one";
    q.option2 = "two";
    q.option5 = "five";
    q.answer = std::move(answer);
    q.solutionText = std::move(text);
    q.solutionVideo = std::move(video);
    q.solutionImage = std::move(image);
    return q;
}

TEST(QuizSolutionsTest, AnswersExplanationsAndPaging) {
    QuizSolutions one({quizQuestion("2", "why", "")});
    // With a single page both ends are the same, so next and prev each leave the index at 0.
    one.next();
    EXPECT_EQ(one.currentPage(), 0);
    one.prev();
    EXPECT_EQ(one.currentPage(), 0);

    // The answer is an option number counted from 1: 5 finds the fifth option's text, 3 names an
    // option without text and 9 lies beyond the options. The last two both give an empty string.
    QuizSolutions quiz({quizQuestion("5", "", "https://v.example/1"),
                        quizQuestion("3", "", "", "https://i.example/s.png"), quizQuestion("9", "", "")});
    EXPECT_EQ(quiz.getAnswerfromIndex(0), u"five"_qs);
    EXPECT_EQ(quiz.getAnswerfromIndex(1), QString()) << "option 3 has no text";
    EXPECT_EQ(quiz.getAnswerfromIndex(2), QString()) << "no such option";
    struct Case {
        int page;
        bool explanation, video, picture;
    };
    // A video alone is enough for the Explanation block, as page 0 has no solution text. A picture
    // alone is not: page 1 shows its image without the block.
    for (const Case& c :
         std::vector<Case>{{0, true, true, false}, {1, false, false, true}, {2, false, false, false}}) {
        QWidget* page = quiz.page(c.page);
        EXPECT_EQ(page->findChild<QWidget*>(u"Explanation"_qs) != nullptr, c.explanation) << c.page;
        EXPECT_EQ(page->findChild<QWidget*>(u"Watch Video Solution"_qs) != nullptr, c.video) << c.page;
        EXPECT_EQ(page->findChild<QWidget*>(u"solutionImage"_qs) != nullptr, c.picture) << c.page;
    }
    // Three steps over three pages: 0 to 1, 1 to 2, and the third stays on 2.
    quiz.next();
    quiz.next();
    quiz.next();
    EXPECT_EQ(quiz.currentPage(), 2);
}

}  // namespace
}  // namespace app::saved_questions_test

namespace app::student_report_test {
namespace {

class StudentReportTest : public result_screens_test::ResultScreensTest {};

// The report link of the stored session: none signed in, no link, a link that does not
// decipher, a link.
TEST_F(StudentReportTest, TheReportLinkOfTheSessionAndWhatThePageShows) {
    // The fixture has already set a token and a user id on env, and the answer is still no
    // session: what counts here is the user data in the local store.
    EXPECT_EQ(StudentReportLink::current().kind, StudentReportLink::Kind::noSession);
    StudentReport waiting;
    EXPECT_NE(waiting.findChild<Loading*>(), nullptr);

    SignInData session = cloud_test::CloudTestBackend::session();
    session.reportUrl.reset();
    LocalRepo::setUserData(session);
    EXPECT_EQ(StudentReportLink::current().kind, StudentReportLink::Kind::none);
    // A page is built anew after the session changes, so it starts from the stored data of that
    // moment.
    StudentReport none(u"Progress"_qs);
    ASSERT_NE(none.findChild<NoData*>(), nullptr);
    EXPECT_EQ(none.findChild<NoData*>()->message(), QString::fromLatin1(StudentReport::kNoReport));

    session.reportUrl = "https://report.example/plain";  // not in the enciphered form
    LocalRepo::setUserData(session);
    // An address that is not enciphered is treated like an absent one, not passed on as it stands.
    EXPECT_EQ(StudentReportLink::current().kind, StudentReportLink::Kind::none);

    // The stored form is the enciphered text, a colon, then the initialisation vector in Base64.
    // current() undoes it and gives back the plain address.
    session.reportUrl = (Security::encrypt(u"https://report.example/r/42"_qs) + u':' +
                         QString::fromLatin1(Security::settingsKeys().signingIv.toBase64()))
                            .toStdString();
    LocalRepo::setUserData(session);
    const StudentReportLink link = StudentReportLink::current();
    EXPECT_EQ(link.kind, StudentReportLink::Kind::link);
    EXPECT_EQ(link.url, u"https://report.example/r/42"_qs);
}

}  // namespace
}  // namespace app::student_report_test
