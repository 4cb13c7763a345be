#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "app/screens/navigate.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/question_stats.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_run/test_submission_button.h"
#include "app/screens/test_run/timer_section_widget.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/screens/test_screen/question_page_controller.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/drawer_host.h"
#include "app/ui/keyboard_navigation.h"
#include "app/ui/leave_test_dialog.h"
#include "tests/support/back_requests.h"
#include "tests/app/test_screens/test_screens_fixture.h"

namespace app::test_screens_test {
namespace {

constexpr const char* kSection = "You cannot switch to another section before submitting this section";

class TestScreenTest : public TestScreensTest {
protected:
    // Test 511 of the sandbox's result fixtures as the catalogue hands it to the test screen: its
    // paper (the rows with their solutions) in two sections and a minute to answer, with every
    // route the result gateway and the one-page analysis ask for beside it.
    Json serveResultTest() {
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        const Json sections = {sectionJson("s1", "Quantitative Aptitude"), sectionJson("s2", "Reasoning")};
        server.addRoute(
            {"GET",
             "Test_Series/test_section",
             {{"test_title_id", "511"}},
             SandboxResponse::json({{"status", 200}, {"msg", ""}, {"data", sections}, {"message", "ok"}})});
        Json test = test_run_test::testTitle("1");
        test["id"] = "511";
        test["title"] = "Mock Test 1 (result)";
        test["test_series_id"] = "77";
        test["questions"] = "4";
        test["marks"] = "16";
        test["show_rank"] = "1";
        test["test_questions_url"] = server.baseUrl() + "files/test_results/solutions_511.json";
        test["test_questions_url_2"] = server.baseUrl() + "files/test_papers/paper_501_hi.json";
        return test;
    }
    // The paths asked for since request `from`, without the leading "/".
    std::vector<std::string> pathsSince(std::size_t from) const {
        const auto all = server.requests();
        std::vector<std::string> paths;
        for (std::size_t i = from; i < all.size(); ++i) paths.push_back(all[i].path.substr(1));
        return paths;
    }
    std::size_t uploads() const {
        const auto all = server.requests();
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [](const auto& request) { return request.method == "PUT"; }));
    }
};

TEST_F(TestScreenTest, AFullAttemptAnswersMovesMarksAndSubmitsIntoTheGateway) {
    const Json test = servePaper({{"s1", "Physics", 3}, {"s2", "Chemistry", 2}}, "30");
    TestScreen* screen = openTest(test);
    QuestionPageView* page = screen->questionPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->headerText(), u"Question: 1/5"_qs);
    EXPECT_FALSE(screen->backArrow()->isVisibleTo(screen));
    ASSERT_EQ(screen->sectionTabs().size(), 2u);
    EXPECT_TRUE(screen->sectionTabs()[0]->property("current").toBool());

    // An option tap is stored at once and marks the question attempted.
    click(page->optionRows()[1].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[1]->selected; }));
    EXPECT_EQ(question(1).state, 2);
    EXPECT_TRUE(attemptedFlag(1));
    EXPECT_TRUE(page->optionRows()[1].selected);
    const int built = page->pagesBuilt();

    // Per-second time updates draw nothing again but the stopwatch's text.
    clock.now += 3s;
    testing_support::spin(1200ms);
    EXPECT_EQ(page->pagesBuilt(), built);
    EXPECT_EQ(screen->bodiesBuilt(), 1);

    screen->goForward();
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(screen->controller()->page(), 1);
    EXPECT_EQ(page->headerText(), u"Question: 2/5"_qs);
    EXPECT_TRUE(screen->backArrow()->isVisibleTo(screen));

    // "Mark & Next" marks for review and moves on; a single-number time lets tabs switch freely.
    page->markAndNext();
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(2).state == 3; }));
    EXPECT_EQ(current(), 3);
    screen->tapSection(1);
    EXPECT_EQ(current(), 4);
    EXPECT_TRUE(screen->sectionTabs()[1]->property("current").toBool());
    screen->saveAndNext();
    EXPECT_EQ(current(), 5);
    EXPECT_FALSE(screen->forwardArrow()->isVisibleTo(screen));
    // "Save & Next" on the last question has no next one: it asks for the submission.
    screen->saveAndNext();
    EXPECT_EQ(current(), 5);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }));
    EXPECT_FALSE(ConfirmSubmissionDialogBox::openInstance()->isTimeOut());
    nav.pop();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == screen; }));

    // "Clear Response" removes the choice and the flag.
    screen->tapSection(0);
    ASSERT_EQ(current(), 1);
    screen->clearResponse();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !question(1).options[1]->selected; }));
    EXPECT_EQ(question(1).state, 1);
    EXPECT_FALSE(attemptedFlag(1));

    // The side panel counts per section and submits into the gateway.
    click(page->optionRows()[0].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).state == 2; }));
    screen->openSidePanel();
    ASSERT_TRUE(screen->sidePanelHost()->isOpen());
    auto* panel = screen->sidePanel();
    const auto counts = panel->findChildren<QLabel*>(u"count2"_qs);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0]->text(), u"1"_qs);  // answered in the first section
    EXPECT_EQ(panel->findChildren<QLabel*>(u"count3"_qs)[0]->text(), u"1"_qs);
    EXPECT_EQ(panel->findChildren<QProgressBar*>(u"sectionProgress"_qs)[0]->value(), 667);
    EXPECT_FALSE(panel->showsSubmitSection());
    panel->tapQuestion(5);  // every cell jumps in a test without sections of their own
    EXPECT_FALSE(screen->sidePanelHost()->isOpen());
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(screen->controller()->page(), 4);

    serveSubmission("a1");
    screen->openSidePanel();
    panel->submitTest();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }));
    auto* dialog = ConfirmSubmissionDialogBox::openInstance();
    EXPECT_FALSE(dialog->isTimeOut());
    EXPECT_FALSE(screen->sidePanelHost()->isOpen());
}

// The side panel is built once: an answer changes its question's circle and its section's counts
// on the same widgets, and so does the move to the next question (now shown, so unanswered).
TEST_F(TestScreenTest, TheSidePanelUpdatesTheCellsAnAnswerChangesOnTheSameWidgets) {
    const Json test = servePaper({{"s1", "Physics", 3}, {"s2", "Chemistry", 2}}, "30");
    TestScreen* screen = openTest(test);
    auto* panel = screen->sidePanel();
    const auto cellsNow = [&] {
        std::map<qlonglong, QPointer<QWidget>> cells;
        for (QWidget* cell : panel->findChildren<QWidget*>(u"paletteCell"_qs))
            if (const QVariant number = cell->property("questionNumber"); number.isValid())
                cells[number.toLongLong()] = cell;
        return cells;
    };
    const auto stateOf = [](QWidget* cell) { return cell->property("answerState").toLongLong(); };
    const auto cells = cellsNow();
    ASSERT_EQ(cells.size(), 5u);
    std::map<qlonglong, qlonglong> before;
    for (const auto& [number, cell] : cells) before[number] = stateOf(cell);
    QLabel* answered = panel->findChildren<QLabel*>(u"count2"_qs).value(0);
    QProgressBar* progress = panel->findChildren<QProgressBar*>(u"sectionProgress"_qs).value(0);
    ASSERT_TRUE(answered && progress);
    EXPECT_EQ(answered->text(), u"0"_qs);

    click(screen->questionPage()->optionRows()[1].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).state == 2; }));
    testing_support::spin(10ms);
    const auto kept = [&] {
        return std::all_of(cells.begin(), cells.end(),
                           [](const auto& entry) { return !entry.second.isNull(); }) &&
               cellsNow() == cells;
    };
    ASSERT_TRUE(kept());
    for (const auto& [number, cell] : cells)
        EXPECT_EQ(stateOf(cell), number == 1 ? 2 : before[number]) << number;
    EXPECT_EQ(panel->findChildren<QLabel*>(u"count2"_qs).value(0), answered);
    EXPECT_EQ(answered->text(), u"1"_qs);
    EXPECT_EQ(progress->value(), 333);

    screen->goForward();
    EXPECT_EQ(current(), 2);
    testing_support::spin(10ms);
    ASSERT_TRUE(kept());
    for (const auto& [number, cell] : cells) EXPECT_EQ(stateOf(cell), question(number).state) << number;
}

TEST_F(TestScreenTest, SectionalRulesDifferForPlusAndCommaTimes) {
    struct Case {
        const char* time;
        bool tabsBlocked;
    };
    for (const Case c : {Case{"10+10", true}, Case{"10,10", false}}) {
        SCOPED_TRACE(c.time);
        numbers()->add(UpdateCurrentQuestionNumberEvent{1});
        const Json test = servePaper({{"s1", "Physics", 2}, {"s2", "Chemistry", 2}}, c.time);
        TestScreen* screen = openTest(test);
        QuestionPageView* page = screen->questionPage();
        screen->tapSection(1);
        if (c.tabsBlocked) {
            EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
            EXPECT_EQ(current(), 1);
            screen->tapSection(0);  // the current tab too
            EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        } else {
            EXPECT_EQ(current(), 3);
            screen->tapSection(0);
            EXPECT_EQ(current(), 1);
        }
        // Within a section the arrows move; across its border they refuse, and so does "Mark & Next".
        screen->saveAndNext();
        EXPECT_EQ(current(), 2);
        screen->goForward();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        screen->saveAndNext();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        page->markAndNext();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        EXPECT_EQ(current(), 2);
        EXPECT_NE(question(2).state, 3);

        // The panel: cells of another section refuse, "Submit Section" moves to the next one.
        auto* panel = screen->sidePanel();
        EXPECT_TRUE(panel->showsSubmitSection());
        panel->tapQuestion(3);
        EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        panel->tapQuestion(1);
        EXPECT_EQ(current(), 1);
        panel->confirmSubmitSection();
        EXPECT_EQ(current(), 3);
        EXPECT_EQ(screen->controller()->page(), 2);
        panel->tapQuestion(1);
        EXPECT_EQ(takeMessage(), QString::fromUtf8(kSection));
        // On the last question of the last section "Save & Next" asks for the submission.
        screen->saveAndNext();
        EXPECT_EQ(current(), 4);
        screen->saveAndNext();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }));
        nav.pop();
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == screen; }));
        // "Submit Section" in the last section is the submission of the test.
        panel->confirmSubmitSection();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }));
        nav.popUntil([](const QString& name) { return name == u"TestScreen"_qs; });
        nav.pop();
        testing_support::spin(20ms);
    }
}

TEST_F(TestScreenTest, CompulsoryAttemptsHoldTheArrowsAndThePalette) {
    const Json test = servePaper({{"s1", "Physics", 3}}, "30", "1");
    TestScreen* screen = openTest(test);
    screen->goForward();
    EXPECT_EQ(takeMessage(), QString::fromUtf8(TestScreen::kAttemptCurrent));
    EXPECT_EQ(current(), 1);
    screen->saveAndNext();  // moves on anyway
    EXPECT_EQ(current(), 2);
    click(screen->questionPage()->optionRows()[0].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return attemptedFlag(2); }));
    screen->goForward();
    EXPECT_EQ(current(), 3);
    screen->sidePanel()->tapQuestion(1);  // cells do not react
    EXPECT_EQ(current(), 3);
}

TEST_F(TestScreenTest, AFailedPaperShowsTheErrorWithRetry) {
    Json test = test_run_test::testTitle();
    test["test_questions_url"] = server.baseUrl() + "store/missing.json";
    server.addRoute("GET", "store/missing.json", SandboxResponse::text("gone", "text/plain", 404));
    TestScreen::Params params;
    params.test = test;
    auto* screen = new TestScreen(std::move(params));
    (void)nav.push(screen, u"TestScreen"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"error"_qs; }, 10s));
    EXPECT_FALSE(takeMessage().isEmpty());
    const Json rows = Json::array({papers_test::rowJson("r1", "s1")});
    server.addRoute("GET", "store/missing.json", SandboxResponse::json(rows));
    server.addRoute(
        "GET", "Test_Series/test_section",
        SandboxResponse::json(
            {{"status", 200}, {"msg", ""}, {"data", {sectionJson("s1", "One")}}, {"message", "ok"}}));
    screen->retry();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"test"_qs; }, 10s));
}

// The answers live only in memory: no key, button or arrow takes a running test away unasked.
TEST_F(TestScreenTest, EveryBackRequestAsksBeforeARunningTestGoes) {
    const Json test = servePaper({{"s1", "Physics", 2}}, "30");
    for (const auto& request : testing_support::backRequests()) {
        SCOPED_TRACE(request.name);
        const int depth = nav.depth();
        TestScreen* screen = openTest(test);
        KeyboardNavigation::attach(screen);
        testing_support::spin(20ms);
        click(screen->questionPage()->optionRows()[1].row);
        ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[1]->selected; }));

        request.send(screen);
        ASSERT_TRUE(waitForTop(u"LeaveTestDialog"_qs));
        EXPECT_TRUE(nav.contains(screen));
        // Asked again while the question is open, the keyboard closes the question, not the test.
        QTest::keyClick(nav.topRoute(), Qt::Key_Escape);
        ASSERT_TRUE(waitForTop(u"TestScreen"_qs));
        EXPECT_TRUE(question(1).options[1]->selected) << "the answer is still there";

        request.send(screen);
        ASSERT_TRUE(waitForTop(u"LeaveTestDialog"_qs));
        nav.topRoute()->findChild<QPushButton*>(QString::fromUtf8(LeaveTestDialog::kStay))->click();
        ASSERT_TRUE(waitForTop(u"TestScreen"_qs));

        request.send(screen);
        ASSERT_TRUE(waitForTop(u"LeaveTestDialog"_qs));
        EXPECT_EQ(nav.topRoute()->findChild<QLabel*>(u"leaveQuestion"_qs)->text(),
                  QString::fromUtf8(LeaveTestDialog::kQuestion));
        nav.topRoute()->findChild<QPushButton*>(QString::fromUtf8(LeaveTestDialog::kLeave))->click();
        EXPECT_TRUE(testing_support::waitUntil([&] { return !nav.contains(screen); }));
        EXPECT_EQ(nav.depth(), depth) << "back on the page the test was opened from";
        testing_support::spin(20ms);
    }
    // A paper that failed to load holds nothing: back goes at once.
    Json broken = test;
    broken["test_questions_url"] = server.baseUrl() + "store/missing.json";
    server.addRoute("GET", "store/missing.json", SandboxResponse::text("gone", "text/plain", 404));
    TestScreen::Params params;
    params.test = broken;
    auto* failed = new TestScreen(std::move(params));
    (void)nav.push(failed, u"TestScreen"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return failed->shownPart() == u"error"_qs; }, 10s));
    EXPECT_TRUE(nav.maybePop());
}

// Once the server has recorded the attempt, nothing on the paper runs on: the clock stops, the
// paper takes no input, time cannot run out into a second submission, and the screen goes with
// the result gateway, whichever button closes it: "Dismiss" of a result not declared, or "VIEW
// RESULT" on to the one-page result of the answers just submitted (test 511 of the sandbox).
TEST_F(TestScreenTest, ARecordedAttemptIsFinishedAndLeavesWithTheGateway) {
    struct Case {
        const char* showResult;
        const char* button;
        const char* text;
    };
    const Json paper = serveResultTest();
    configure([](ConfigurationModel& config) { config.test.TOP_SCORERS_ENABLED = "1"; });
    for (const Case c : {Case{"0", "Dismiss", ViewResultDialogBox::kNotDeclared},
                         Case{"1", "VIEW RESULT", ViewResultDialogBox::kEnded}}) {
        SCOPED_TRACE(c.button);
        Json test = paper;
        test["show_result"] = c.showResult;
        const int depth = nav.depth();
        numbers()->add(UpdateCurrentQuestionNumberEvent{1});
        TestScreen* screen = openTest(test);
        KeyboardNavigation::attach(screen);
        // 901 right (2 marks), 902 wrong (half a mark off); 903 and 904 left.
        screen->questionPage()->tapOption(1);
        ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).state == 2; }));
        screen->goForward();
        screen->questionPage()->tapOption(1);
        ASSERT_TRUE(testing_support::waitUntil([&] { return question(2).state == 2; }));
        serveSubmission("a1", 200, 200, "511");
        const std::size_t ends = requestsTo("Test_Series/end_test_attemptv4").size();
        const std::size_t uploaded = uploads();
        screen->openSidePanel();
        screen->sidePanel()->submitTest();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }));
        ConfirmSubmissionDialogBox::openInstance()->findChild<TestSubmissionButton*>()->press();
        ASSERT_TRUE(waitForTop(u"ViewResultDialogBox"_qs));
        auto* gateway = dynamic_cast<ViewResultDialogBox*>(nav.topRoute());
        ASSERT_NE(gateway, nullptr);
        EXPECT_EQ(gateway->text(), QString::fromLatin1(c.text));
        ASSERT_TRUE(testing_support::waitUntil([&] { return screen->isLocked(); }));
        EXPECT_FALSE(screen->timerBar()->timer().isActive());
        const QString stopped = screen->timerBar()->timeText();

        // The minute runs out under the gateway: no time-out dialog, no second upload or end call.
        clock.now += 2min;
        screen->timerBar()->timer().poll();
        testing_support::spin(100ms);
        EXPECT_EQ(screen->timerBar()->timeText(), stopped);
        EXPECT_EQ(ConfirmSubmissionDialogBox::openInstance(), nullptr);
        EXPECT_EQ(
            ConfirmSubmissionDialogBox::open(screen, ConfirmSubmissionDialogBox::paramsOf(test, "-1", true)),
            nullptr);
        EXPECT_EQ(requestsTo("Test_Series/end_test_attemptv4").size(), ends + 1);
        EXPECT_EQ(uploads(), uploaded + 1);

        // Nor can any other submission of the same attempt start.
        auto late = TestSubmission::provided(&nav);
        EXPECT_TRUE(testing_support::await(late->submit({test, "ts1", "-1", "0", true})));
        testing_support::spin(100ms);
        EXPECT_TRUE(std::holds_alternative<TestSubmissionIdle>(late->state()));
        EXPECT_EQ(requestsTo("Test_Series/end_test_attemptv4").size(), ends + 1);

        // The paper takes no more answers.
        const auto submitted = papers->currentPaper();
        papers->add(UpdateOptionEvent{1, 1, true, 2, std::nullopt});
        testing_support::spin(50ms);
        EXPECT_EQ(papers->currentPaper(), submitted);
        EXPECT_FALSE(screen->questionPage()->isEnabled());

        QPointer<TestScreen> gone(screen);
        const std::size_t asked = server.requests().size();
        gateway->findChild<QPushButton*>(QString::fromUtf8(c.button))->click();
        const bool declared = std::string(c.showResult) == "1";
        if (declared) {
            // The gateway scores the paper just submitted (no answer-paper fetch), asks what the
            // configuration wants, and hands over to the one-page result in place of the test.
            ASSERT_TRUE(waitForTop(u"NewTestResult"_qs, 15s)) << nav.routeNames().join(u","_qs).toStdString();
            EXPECT_TRUE(!gone || !nav.contains(gone));
            EXPECT_EQ(nav.depth(), depth + 1) << nav.routeNames().join(u","_qs).toStdString();
            auto* result = qobject_cast<NewTestResult*>(nav.topRoute());
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->result().testId, "511");
            ASSERT_TRUE(testing_support::waitUntil(
                [&] { return result->sectionNames().contains(u"CompareWithToppers"_qs); }, 10s));
            auto* stats = result->findChild<QuestionStats*>();
            ASSERT_NE(stats, nullptr);
            const QStringList tiles = stats->tileTexts();
            EXPECT_TRUE(tiles.contains(u"Your Score: 1.5 / 16.0"_qs)) << tiles.join(u"; "_qs).toStdString();
            EXPECT_TRUE(tiles.contains(u"Correct: 1"_qs) && tiles.contains(u"Incorrect: 1"_qs) &&
                        tiles.contains(u"Unattempted: 2"_qs))
                << tiles.join(u"; "_qs).toStdString();
            EXPECT_TRUE(result->sectionNames().contains(u"topScorerCard"_qs));
            EXPECT_EQ(
                pathsSince(asked),
                (std::vector<std::string>{
                    "Test_Series/test_attempt_with_urls", "files/test_papers/paper_501.json",
                    "files/test_papers/paper_501_hi.json", "files/test_results/solutions_511.json",
                    "files/test_papers/paper_501_hi.json", "get/get_test_rankv2", "get/get_top_test_scorers",
                    "Test_Series/get_test_analysis_url", "files/test_results/analysis_511.json"}));
            const auto rank = requestsTo("get/get_test_rankv2");
            ASSERT_EQ(rank.size(), 1u);
            EXPECT_EQ(rank[0].queryValue("marks"), "1.5");
            for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
                nav.resize(size);
                testing_support::spin(450ms);  // laid out, past the slide-in
                const QString file = testing_support::artefactDir(u"results"_qs) +
                                     u"/test-screen-walk-result-%1.png"_qs.arg(size.width());
                EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
            }
            nav.resize(390, 844);
        } else {
            // Dismissed, the student is back where the test began, and nothing was asked.
            EXPECT_TRUE(testing_support::waitUntil([&] { return !gone || !nav.contains(gone); }));
            EXPECT_EQ(nav.depth(), depth) << nav.routeNames().join(u","_qs).toStdString();
            EXPECT_EQ(server.requests().size(), asked);
        }
        (void)nav.replaceAll(new QLabel(u"tests"_qs), u"TestList"_qs);
        testing_support::spin(20ms);
    }
}

TEST_F(TestScreenTest, TheTestScreenOpensByItsRoute) {
    const Json test = servePaper({{"s1", "Physics", 1}}, "30");
    navigate(nav.topRoute(), TestScreenRoute{.test = test, .subjectId = "-1"});
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestScreen"_qs; }));
    auto* screen = qobject_cast<TestScreen*>(nav.topRoute());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"test"_qs; }, 10s));
}

}  // namespace
}  // namespace app::test_screens_test
