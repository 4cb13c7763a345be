#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>

#include "app/screens/screen_registry.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_screen/question_page_controller.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/drawer_host.h"
#include "tests/app/test_screens/test_screens_fixture.h"

namespace app::test_screens_test {
namespace {

constexpr const char* kSection = "You cannot switch to another section before submitting this section";

class TestScreenTest : public TestScreensTest {};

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
    // "Save & Next" on the last question stays there.
    screen->saveAndNext();
    EXPECT_EQ(current(), 5);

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

TEST_F(TestScreenTest, TheRegistryOpensTheTestScreenByName) {
    const Json test = servePaper({{"s1", "Physics", 1}}, "30");
    QVariantMap args{{u"test"_qs, QString::fromStdString(test.dump())}, {u"subjectId"_qs, u"-1"_qs}};
    ScreenRegistry::open(nav.topRoute(), u"TestScreen"_qs, args);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestScreen"_qs; }));
    auto* screen = qobject_cast<TestScreen*>(nav.topRoute());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"test"_qs; }, 10s));
}

}  // namespace
}  // namespace app::test_screens_test
