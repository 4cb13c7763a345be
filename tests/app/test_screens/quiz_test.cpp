/*
 * Runs the quiz from its question page to its scored overview, on a navigator and a sandbox server
 * that the base fixture supplies. The helpers build question records as JSON and parse them, and
 * openPage pushes a page filled with them onto the navigator. The tests then tap options through
 * checkAnswer, move with goForward and goBack, and read the state back from the page and its
 * option cards. Submitting puts a QuizOverview on top, which asks the server for a rank, so a rank
 * route has to be registered before a quiz is finished. Pushes, dialogs and requests complete in
 * the event loop, which is why most checks on them wait for a condition first.
 */
#include <QLabel>
#include <QPushButton>

#include "app/screens/navigate.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/test_screen/quiz_overview.h"
#include "app/screens/test_screen/quiz_question_option_card.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "app/ui/keyboard_navigation.h"
#include "app/ui/leave_test_dialog.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/support/back_requests.h"
#include "tests/app/test_screens/test_screens_fixture.h"

namespace app::test_screens_test {
namespace {

// Builds a complete question record whose right option is 2 unless the caller says otherwise,
// worth one mark with nothing taken off. Tests that need another case overwrite single keys before
// parsing.
Json quizQuestionJson(const std::string& id, const std::string& answer = "2") {
    Json q = Json::object();
    q["id"] = id;
    q["quiz_id"] = "z1";
    q["question"] = "<p>Question " + id + "</p>";
    // The fifth option stays empty, so a question built here gets four option cards.
    for (int n = 1; n <= 5; ++n)
        q["option_" + std::to_string(n)] = n <= 4 ? "Option " + std::to_string(n) : "";
    q["answer"] = answer;
    q["solution_heading"] = "Because";
    q["solution_text"] = "<p>Solution of " + id + "</p>";
    q["solution_image"] = "";
    q["solution_video"] = "";
    q["correct_score"] = "1";
    q["negative_score"] = "0";
    q["difficulty_level"] = "easy";
    q["question_image"] = "";
    for (int n = 1; n <= 5; ++n) q["option_image_" + std::to_string(n)] = "";
    return q;
}

QuizQuestionsData quizQuestion(const std::string& id, const std::string& answer = "2") {
    return QuizQuestionsData::fromJson(quizQuestionJson(id, answer));
}

class QuizTest : public TestScreensTest {
protected:
    // Pushes a quiz of questions q1 to q<count>, all with option 2 as the right one. Leaving
    // quizData out stands for a quiz opened without its catalogue record, which is a different
    // case from a record that switches solutions off.
    QuizQuestionsPage* openPage(int count, std::optional<Json> quizData = std::nullopt,
                                bool standalone = true) {
        QuizQuestionsPage::Params params;
        for (int i = 1; i <= count; ++i) params.questions.push_back(quizQuestion("q" + std::to_string(i)));
        params.title = u"Quiz"_qs;
        params.quizData = std::move(quizData);
        params.standaloneQuiz = standalone;
        params.quizId = "z1";
        auto* page = new QuizQuestionsPage(std::move(params));
        (void)nav.push(page, u"QuizQuestionsPage"_qs);
        testing_support::spin(10ms);
        return page;
    }
    // Answers with rank 3 of 40 whatever marks are sent, so a test that cares about the score has
    // to look at the recorded request as well.
    void serveRank() {
        server.addRoute("GET", "get/get_quiz_rank",
                        SandboxResponse::json({{"status", 200},
                                               {"message", 1},
                                               {"data", {{"rank", 3}, {"total", 40}, {"full_scorers", 2}}}}));
    }
    // Null while another route is on top, which lets the tests use it as the condition to wait
    // for.
    QuizOverview* overview() { return qobject_cast<QuizOverview*>(nav.topRoute()); }
};

TEST_F(QuizTest, OneCheckPerVisitWithTheSolutionWhereTheQuizAllows) {
    auto* page = openPage(10);
    EXPECT_EQ(page->counterText(), u"Question 1 / 10"_qs);
    // Options count from 1 and cards from 0: tapping option 3 paints card 2 as wrong, and the
    // right option 2 is card 1.
    page->checkAnswer(3);
    EXPECT_EQ(page->optionCards()[2]->look(), u"wrong"_qs);
    EXPECT_EQ(page->optionCards()[1]->look(), u"correct"_qs);
    EXPECT_TRUE(page->optionCards()[1]->isCorrectOption());
    EXPECT_TRUE(page->showSolution());  // opened without a catalogue record
    ASSERT_TRUE(page->solutionBox());
    page->checkAnswer(2);  // a second tap changes nothing
    EXPECT_EQ(page->chosenOption(), 3);
    ASSERT_EQ(page->answeredQuestions().size(), 1u);
    EXPECT_EQ(page->answeredQuestions()[0].userAnswer, "3");

    // Back on question 1 keeps it and clears its selection; "Clear" from question 5 goes to 1.
    page->goBack();
    EXPECT_EQ(page->questionIndex(), 0);
    // The selection is gone but the answer stays recorded, and with no selection the question can
    // be checked again.
    EXPECT_EQ(page->chosenOption(), 0);
    // Four steps from index 0 end at index 4, shown as question 5.
    for (int i = 0; i < 4; ++i) page->goForward();
    EXPECT_EQ(page->counterText(), u"Question 5 / 10"_qs);
    page->clear();
    EXPECT_EQ(page->counterText(), u"Question 1 / 10"_qs);

    // Answering again replaces the question's earlier answer: it cannot count twice.
    page->checkAnswer(2);
    ASSERT_EQ(page->answeredQuestions().size(), 1u);
    EXPECT_EQ(page->answeredQuestions()[0].userAnswer, "2");
    EXPECT_EQ(page->optionCards()[1]->status(), u"1"_qs);

    // A list quiz without instant solutions never shows one.
    auto* listed =
        openPage(2, Json{{"id", "z1"}, {"show_instant_solution", "0"}, {"show_solutions", "0"}}, false);
    // Option 1 is wrong, yet the record's "0" for instant solutions keeps the solution hidden.
    listed->checkAnswer(1);
    EXPECT_FALSE(listed->showSolution());
    EXPECT_FALSE(listed->solutionBox());
}

// A quiz's answers are in memory until the overview scores them: going back asks first.
TEST_F(QuizTest, EveryBackRequestAsksBeforeARunningQuizGoes) {
    for (const auto& request : testing_support::backRequests()) {
        SCOPED_TRACE(request.name);
        // Taken before the page is pushed, so coming back to this depth proves that both the
        // dialog and the quiz page have gone.
        const int depth = nav.depth();
        auto* page = openPage(3);
        KeyboardNavigation::attach(page);
        testing_support::spin(20ms);
        page->checkAnswer(2);
        // Each kind of request is sent twice: the first is answered with staying, which must keep
        // the answer, the second with leaving.
        request.send(page);
        ASSERT_TRUE(waitForTop(u"LeaveTestDialog"_qs));
        nav.topRoute()->findChild<QPushButton*>(QString::fromUtf8(LeaveTestDialog::kStay))->click();
        ASSERT_TRUE(waitForTop(u"QuizQuestionsPage"_qs));
        EXPECT_EQ(page->answeredQuestions().size(), 1u);

        request.send(page);
        ASSERT_TRUE(waitForTop(u"LeaveTestDialog"_qs));
        nav.topRoute()->findChild<QPushButton*>(QString::fromUtf8(LeaveTestDialog::kLeave))->click();
        EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == depth; }));
    }
}

TEST_F(QuizTest, PicturesStandInForEmptyOptionsAndAFifthOptionNeedsTextOrPicture) {
    QuizQuestionsPage::Params params;
    Json q = quizQuestionJson("q1");
    q["option_3"] = "";
    q["option_image_3"] = "https://cdn.example/o3.png";
    params.questions.push_back(QuizQuestionsData::fromJson(q));
    // The first question is already parsed, so only the second one gets the fifth picture: four
    // cards before goForward, five after it.
    q["option_image_5"] = "https://cdn.example/o5.png";
    params.questions.push_back(QuizQuestionsData::fromJson(q));
    params.quizId = "z1";
    // The page is never pushed here; its cards can be read straight after construction.
    QuizQuestionsPage page(std::move(params));
    EXPECT_EQ(page.optionCards().size(), 4u);
    EXPECT_TRUE(page.optionCards()[2]->showsPicture());
    EXPECT_FALSE(page.optionCards()[1]->showsPicture());
    page.goForward();
    ASSERT_EQ(page.optionCards().size(), 5u);
    EXPECT_TRUE(page.optionCards()[4]->showsPicture());
}

TEST_F(QuizTest, AnAnswerThatIsNoNumberMarksEveryTapWrong) {
    QuizQuestionsPage::Params params;
    // "B" matches no option number, so no card counts as correct and the tap on option 2 is wrong.
    params.questions.push_back(quizQuestion("q1", "B"));
    QuizQuestionsPage page(std::move(params));
    page.checkAnswer(2);
    EXPECT_EQ(page.optionCards()[1]->look(), u"wrong"_qs);
    for (auto* card : page.optionCards()) EXPECT_FALSE(card->isCorrectOption());
}

TEST_F(QuizTest, TheScoreTable) {
    // Parameters are the right answer, the answer given, the marks for a right answer and the
    // marks for a wrong one, all as the text the server would send.
    auto answered = [](const char* answer, const char* given, const char* correct, const char* negative) {
        Json q = quizQuestionJson("q", answer);
        q["correct_score"] = correct;
        q["negative_score"] = negative;
        return QuizQuestionsData::fromJson(q).copyWith(given);
    };
    // All three are right. The first brings 2, so "0" and the unreadable "x" must bring 2 between
    // them, as one mark each would.
    EXPECT_EQ(QuizOverview::getScore(
                  {answered("1", "1", "2", "0"), answered("1", "1", "0", "0"), answered("1", "1", "x", "0")}),
              4);
    // Both are wrong and each takes one mark off, so the sign of the negative mark makes no
    // difference: -1 - 1 = -2.
    EXPECT_EQ(QuizOverview::getScore({answered("1", "2", "1", "-1"), answered("1", "2", "1", "1")}), -2);
    // "01" and "1" are compared as text and differ. Compared as numbers they would match and score
    // 1.
    EXPECT_EQ(QuizOverview::getScore({answered("01", "1", "1", "0")}), 0);
    // Again a wrong answer; a negative mark that cannot be read takes nothing off.
    EXPECT_EQ(QuizOverview::getScore({answered("01", "1", "1", "y")}), 0);
    EXPECT_EQ(QuizOverview::getScore({}), 0);
}

TEST_F(QuizTest, FinishingOpensTheOverviewThatAsksTheRankForTheScore) {
    serveRank();
    auto* page = openPage(3);
    // One right, one wrong at no cost and the third left open give 1 of 3. Two questions are
    // answered, so a count of answers sent as the marks would show up as 2.
    page->checkAnswer(2);  // right
    page->goForward();
    page->checkAnswer(1);  // wrong
    page->submit();
    ASSERT_TRUE(testing_support::waitUntil([&] { return overview() != nullptr; }));
    // The overview takes the place of the question page, so going back cannot reopen a finished
    // quiz.
    EXPECT_FALSE(nav.routeNames().contains(u"QuizQuestionsPage"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return overview()->shownPart() == u"result"_qs; }, 5s));
    EXPECT_EQ(overview()->scoreText(), u"Your Score:1/3"_qs);
    EXPECT_EQ(overview()->rankText(), u"Your Rank:3/40"_qs);
    EXPECT_TRUE(overview()->offersSolutions());
    EXPECT_TRUE(overview()->findChildren<QLabel*>().size() > 0);
    const auto requests = requestsTo("get/get_quiz_rank");
    ASSERT_EQ(requests.size(), 1u);
    const auto& query = requests[0].query;
    // Returns a marker for a missing parameter, so that it reads differently from one sent empty.
    auto field = [&](const std::string& key) {
        for (const auto& [k, v] : query)
            if (k == key) return v;
        return std::string("<absent>");
    };
    EXPECT_EQ(field("user_id"), "42");
    EXPECT_EQ(field("quiz_id"), "z1");
    EXPECT_EQ(field("marks"), "1");  // the score, not the number of answers
    EXPECT_EQ(field("max_marks"), "3");
    // No ways back to the quiz list for a quiz opened on its own.
    bool links = false;
    for (auto* button : overview()->findChildren<QPushButton*>())
        links = links || button->text() == u"Home"_qs || button->text() == u"Take another quiz"_qs;
    EXPECT_FALSE(links);
}

// The reply has status 200 but a rank that is no number, so the failure comes from reading the
// data and not from the request itself.
TEST_F(QuizTest, AFailedRankShowsTheFailureViewAndTheLastQuestionFinishesByEveryControl) {
    server.addRoute(
        "GET", "get/get_quiz_rank",
        SandboxResponse::json({{"status", 200},
                               {"message", 1},
                               {"data", {{"rank", "first"}, {"total", 1}, {"full_scorers", 0}}}}));
    auto* page = openPage(1, Json{{"id", "z1"}, {"show_solutions", "0"}}, false);
    page->goForward();  // "Skip" and the arrow on the last question finish
    ASSERT_TRUE(testing_support::waitUntil([&] { return overview() != nullptr; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return overview()->shownPart() == u"error"_qs; }, 5s));
    // The record's show_solutions of "0" holds on the failure view too.
    EXPECT_FALSE(overview()->offersSolutions());
}

TEST_F(QuizTest, TheHelperOpensAQuizWithQuestionsAndNothingForAnEmptyOne) {
    server.addRoute("GET", "get/quizquestion",
                    SandboxResponse::json({{"status", 200},
                                           {"message", "ok"},
                                           {"data", Json::array({quizQuestionJson("q1")})},
                                           {"total", 1}}));
    navigate(nav.topRoute(), OpenQuizRoute{u"z1"_qs, u"Quiz"_qs});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"QuizQuestionsPage"_qs; }, 5s));
    const auto requests = requestsTo("get/quizquestion");
    ASSERT_EQ(requests.size(), 1u);
    // The whole parameter list is compared, so an additional parameter would fail here as well.
    EXPECT_EQ(requests[0].query, (sandbox::Fields{{"start", "-1"}, {"quizid", "z1"}}));
    nav.pop();
    testing_support::spin(10ms);

    // From here on the same path answers with an empty list.
    server.addRoute(
        "GET", "get/quizquestion",
        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}, {"total", 0}}));
    const int depth = nav.depth();
    navigate(nav.topRoute(), OpenQuizRoute{.quizId = u"z2"_qs});
    // The count includes the request for z1, so the one for z2 is the second.
    ASSERT_TRUE(testing_support::waitUntil([&] { return requestsTo("get/quizquestion").size() == 2; }));
    // The helper has read the empty answer once its task is over.
    ASSERT_TRUE(testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }));
    EXPECT_EQ(nav.depth(), depth);
}

}  // namespace
}  // namespace app::test_screens_test
