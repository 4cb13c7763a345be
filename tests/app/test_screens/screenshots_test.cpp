/*
 * Walks through a sectional test and a quiz at a phone and a tablet size and saves a picture at
 * each stop. One pass of the loop opens a test, answers and marks a question, shows the side
 * panel, then runs a quiz on top of it up to its ranked overview. Both passes share the navigator,
 * the server and the current question number, so each pass resets the number first and clears its
 * routes at the end.
 */
#include <QDir>

#include "app/screens/test_screen/quiz_overview.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/drawer_host.h"
#include "tests/app/test_screens/test_screens_fixture.h"

namespace app::test_screens_test {
namespace {

// Pictures of the screens at phone and tablet sizes, for people to look at.
class TestScreensPictures : public TestScreensTest {
protected:
    // Resizes the navigator and lets the event loop run before grabbing, so the picture shows the
    // new layout. The width goes into the name, as in side-panel-390.png, which keeps the two
    // sizes apart; a later run writes over the same files.
    void save(const QString& name, const QSize& size) {
        nav.resize(size);
        testing_support::spin(150ms);
        const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/tests"_qs;
        QDir().mkpath(folder);
        const QString file = folder + u"/"_qs + name + u"-"_qs + QString::number(size.width()) + u".png"_qs;
        // A picture that cannot be written fails the test but does not stop the remaining ones.
        EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
    }
    static QuizQuestionsData quizQuestion() {
        Json q = {{"id", "q1"},
                  {"quiz_id", "z1"},
                  {"question", "<p>Which planet is known as the <b>Red Planet</b>?</p>"},
                  {"option_1", "Venus"},
                  {"option_2", "Mars"},
                  {"option_3", "Jupiter"},
                  {"option_4", "Mercury"},
                  {"option_5", ""},
                  {"answer", "2"},
                  {"solution_heading", "<b>Mars</b>"},
                  {"solution_text", "<p>Iron oxide on its surface gives Mars its red colour.</p>"},
                  {"solution_image", ""},
                  {"solution_video", ""},
                  {"correct_score", "1"},
                  {"negative_score", "0"},
                  {"difficulty_level", "easy"},
                  {"question_image", ""},
                  {"option_image_1", ""},
                  {"option_image_2", ""},
                  {"option_image_3", ""},
                  {"option_image_4", ""},
                  {"option_image_5", ""}};
        return QuizQuestionsData::fromJson(q);
    }
};

TEST_F(TestScreensPictures, SidePanelQuizAndOverview) {
    for (const QSize size : {QSize(390, 844), QSize(820, 1180)}) {
        // The pass before has moved on from question 1, and the number outlives the screen.
        numbers()->add(UpdateCurrentQuestionNumberEvent{1});
        const Json test = servePaper({{"s1", "Physics", 8}, {"s2", "Chemistry", 5}}, "20+15");
        TestScreen* screen = openTest(test);
        click(screen->questionPage()->optionRows()[1].row);
        screen->questionPage()->markAndNext();
        testing_support::spin(50ms);
        save(u"test-screen"_qs, size);
        screen->openSidePanel();
        save(u"side-panel"_qs, size);
        screen->sidePanelHost()->close();

        QuizQuestionsPage::Params quiz;
        // Option 2 is right, so the tap on option 3 below gives a picture with a wrong card, a
        // correct card and the solution.
        quiz.questions = {quizQuestion(), quizQuestion()};
        quiz.title = u"Daily Quiz"_qs;
        quiz.quizId = "z1";
        auto* page = new QuizQuestionsPage(std::move(quiz));
        (void)nav.push(page, u"QuizQuestionsPage"_qs);
        page->checkAnswer(3);
        save(u"quiz-solution"_qs, size);

        // Has to be in place before submit, because the overview asks for the rank.
        server.addRoute("GET", "get/get_quiz_rank",
                        SandboxResponse::json({{"status", 200},
                                               {"message", 1},
                                               {"data", {{"rank", 3}, {"total", 40}, {"full_scorers", 2}}}}));
        page->submit();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                auto* overview = qobject_cast<QuizOverview*>(nav.topRoute());
                // The cast gives null until the overview is on top, so the first half of the
                // condition guards the second.
                return overview && overview->shownPart() == u"result"_qs;
            },
            5s));
        save(u"quiz-overview"_qs, size);
        // Stops with the test screen on top; the pop after it removes that too, so the next size
        // starts from the same stack.
        nav.popUntil([](const QString& name) { return name == u"TestScreen"_qs; });
        nav.pop();
        testing_support::spin(20ms);
    }
}

}  // namespace
}  // namespace app::test_screens_test
