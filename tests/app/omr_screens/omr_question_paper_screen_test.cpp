/*
 * Drives the question paper screen by its own buttons and a clock the tests move: bubbles, moves
 * between questions, the summary grid, the countdown, a failed start and the submission. A test
 * either resumes a record it has initialized, or opens a new one that starts once the server
 * accepts it; tick() then lets seconds pass. Results are read in three places: the widgets, the
 * attempt kept in the store, and the body sent to the server. The server's answers must be set
 * before the press that sends a request, and a changed answer is what a later retry gets.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/screens/test_result/omr_result_screen.h"
#include "tests/app/omr_screens/omr_screens_fixture.h"

namespace app::omr_screens_test {
namespace {

TEST_F(OmrScreensTest, BubblesFollowTheOptionCountAndTheMovesOnlyWhereAQuestionIsThere) {
    struct Case {
        const char* name;
        std::string questions;
        std::optional<std::string> options;
        QStringList letters;
    };
    const Case cases[] = {
        {"five options end in E", "3", "5", {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs}},
        {"no option count gives four", "3", std::nullopt, {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs}},
        {"a one-question test", "1", "4", {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs}},
    };
    for (const Case& c : cases) {
        auto record = omrRecord(c.questions, c.options);
        // A resumed record does not go through the start request, so it is prepared here before
        // the screen gets it.
        record->initialize();
        OmrQuestionPaperScreen* screen = resume(record);
        OMRControls* controls = screen->controls();
        EXPECT_EQ(letters(controls->options()), c.letters) << c.name;
        EXPECT_EQ(controls->previousButton(), nullptr) << c.name << ": nothing before the first question";
        if (c.questions == "1") {
            EXPECT_EQ(controls->forwardButton(), nullptr) << c.name;
        } else {
            ASSERT_NE(controls->forwardButton(), nullptr) << c.name;
            EXPECT_EQ(controls->forwardButton()->objectName(), u"Save & Next"_qs);
            // Two moves lead from the first question to the third and last, where the forward
            // button must be gone.
            press(controls->forwardButton());
            press(controls->forwardButton());
            EXPECT_EQ(controls->findChild<QLabel*>(u"omrQuestionNumber"_qs)->text(), u"Q-3"_qs) << c.name;
            EXPECT_EQ(controls->forwardButton(), nullptr) << c.name << ": nothing after the last question";
            ASSERT_NE(controls->previousButton(), nullptr);
            press(controls->previousButton());
            // The state's index counts from zero: one step back from Q-3 is Q-2, which is index 1.
            EXPECT_EQ(std::get<QuestionLoaded>(omr->state()).index, 1u) << c.name;
        }
        // The state machines are shared by all rounds, so each round closes its screen and stops
        // the countdown, and the spin lets both take effect before the next screen opens.
        nav.pop();
        timer->add(StopTimer{});
        testing_support::spin(20ms);
    }
}

TEST_F(OmrScreensTest, BubblesAreColouredAgainstTheKeyOnlyWhenOneIsGiven) {
    using Fill = OMRTestOptionsBuilder::Fill;
    TestOmrAttemptModel markedB{"1", "B", 4, TestOmrAttemptState::attempted};
    TestOmrAttemptModel unanswered{"1", "", 0, TestOmrAttemptState::unattempted};
    TestOmrSolution keyC;
    keyC.solution = "C";
    TestOmrSolution keyB;
    keyB.solution = "B";
    struct Case {
        const char* name;
        const TestOmrAttemptModel* entry;
        // Null means that no key was given, which is not the same as a key whose answer was
        // missed: the mark then turns green whatever it is.
        const TestOmrSolution* key;
        // The expected fills for A to D, in that order.
        std::vector<Fill> abcd;
    };
    const Case cases[] = {
        {"a wrong mark is red, the key green",
         &markedB,
         &keyC,
         {Fill::white, Fill::red, Fill::green, Fill::white}},
        {"a right mark is green", &markedB, &keyB, {Fill::white, Fill::green, Fill::white, Fill::white}},
        {"unanswered shows only the key",
         &unanswered,
         &keyC,
         {Fill::white, Fill::white, Fill::green, Fill::white}},
        {"without a key the mark is green",
         &markedB,
         nullptr,
         {Fill::white, Fill::green, Fill::white, Fill::white}},
        {"without a key nothing marked is white",
         &unanswered,
         nullptr,
         {Fill::white, Fill::white, Fill::white, Fill::white}},
    };
    for (const Case& c : cases) {
        std::vector<Fill> got;
        for (const char* letter : {"A", "B", "C", "D"})
            got.push_back(OMRTestOptionsBuilder::fillOf(*c.entry, c.key, letter));
        EXPECT_EQ(got, c.abcd) << c.name;
    }

    // On the view-result screen: the solution paper, no countdown, "Next", and the grid
    // coloured the same way; its back arrow closes it.
    auto record = omrRecord("2");
    record->initialize();
    // Question indexes count from zero, so this marks B on the first question and leaves the
    // second unanswered. The attempt is completed before the screen opens, since a finished one is
    // what gets shown here.
    record->attemptQuestion(0, "B", 3);
    record->completeTest();
    OmrQuestionPaperScreen::Params params;
    params.omrTestHistory = record;
    params.solutionPdfUrl = u"https://cdn.invalid/solutions.pdf"_qs;
    // C is the key to both questions. The first, marked B, must show B red and C green; the
    // second, without a mark, just C green.
    params.answerKey = TestOmrSolutionModel{std::vector<TestOmrSolution>{keyC, keyC}};
    OmrQuestionPaperScreen* screen = open(std::move(params));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->controls()->options() != nullptr; }, 5s));
    EXPECT_TRUE(screen->isViewResult());
    EXPECT_EQ(fills(screen->controls()->options()),
              (QStringList{u"white"_qs, u"red"_qs, u"green"_qs, u"white"_qs}));
    EXPECT_EQ(screen->controls()->forwardButton()->objectName(), u"Next"_qs);
    EXPECT_EQ(screen->countdownText(), QString());
    // Three seconds pass to show that time going by does not start a countdown either.
    tick(3);
    EXPECT_FALSE(timer->isTiming()) << "no countdown in view-result mode";
    press(screen->controls()->options()->bubbles()[3]);
    EXPECT_EQ(record->testAttempt->at(0).optionSelected, "B") << "a tap shows, never answers";
    press(screen->menuButton());
    ASSERT_EQ(screen->shownPart(), u"summary"_qs);
    EXPECT_EQ(screen->summary()->submitButton(), nullptr) << "no submission of a finished attempt";
    const auto rows = screen->summary()->gridRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(fills(rows[1]->findChild<OMRTestOptionsBuilder*>()),
              (QStringList{u"white"_qs, u"white"_qs, u"green"_qs, u"white"_qs}));
    // Two steps out: the summary's arrow goes back to the paper, and the paper's own arrow closes
    // the screen.
    press(static_cast<QAbstractButton*>(screen->summary()->backArrow()));
    press(screen->findChild<QToolButton*>(u"omrBack"_qs));
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestScreen"_qs; }, 2s));
}

TEST_F(OmrScreensTest, AnswersAreStoredAsTappedAndTheSummaryCountsThem) {
    auto record = omrRecord("10");
    record->initialize();
    OmrQuestionPaperScreen* screen = resume(record);
    // The countdown starts from 1800 seconds, so two ticks leave the 1798 that the answer is
    // stored with.
    tick(2);
    // B then D on the first question: D stays, with the seconds the question was on screen.
    press(screen->controls()->options()->bubbles()[1]);
    // The second tap replaces the first answer and does not add to it, so only D may be filled and
    // stored.
    press(screen->controls()->options()->bubbles()[3]);
    EXPECT_EQ(fills(screen->controls()->options()),
              (QStringList{u"white"_qs, u"white"_qs, u"white"_qs, u"green"_qs}));
    ASSERT_TRUE(storedOmr());
    EXPECT_EQ(storedOmr()->testAttempt->at(0).optionSelected, "D");
    EXPECT_EQ(storedOmr()->testAttempt->at(0).timeConsumed, 2);
    EXPECT_EQ(storedOmr()->timeRemaining, "1798") << "an answer stores the seconds of the last tick";
    // Answers the second and third questions as well. With the first that makes 3 answered of 10,
    // so the summary has to count 7 as not answered.
    for (int q = 1; q < 3; ++q) {
        press(screen->controls()->forwardButton());
        press(screen->controls()->options()->bubbles()[0]);
    }

    press(static_cast<QAbstractButton*>(screen->controls()->viewAllLink()));
    ASSERT_EQ(screen->shownPart(), u"summary"_qs);
    OMRTestDetailsScreen* summary = screen->summary();
    EXPECT_EQ(summary->findChild<QLabel*>(u"omrNotAnsweredCount"_qs)->text(), u"7"_qs);
    EXPECT_EQ(summary->findChild<QLabel*>(u"omrAnsweredCount"_qs)->text(), u"3"_qs);
    QStringList pills;
    for (const auto* pill : summary->findChildren<QLabel*>(u"omrPill"_qs)) pills << pill->text();
    EXPECT_TRUE(pills.contains(u"+4.0"_qs) && pills.contains(u"-0.25"_qs)) << pills.join(u' ').toStdString();
    ASSERT_EQ(summary->gridRows().size(), 10u);
    // A bubble of the grid goes back to its question without answering it.
    press(summary->gridRows()[6]->findChild<OMRTestOptionsBuilder*>()->bubbles()[2]);
    EXPECT_EQ(screen->shownPart(), u"paper"_qs);
    // Rows count from zero and labels from one, so row 6 of the grid is Q-7.
    EXPECT_EQ(screen->controls()->findChild<QLabel*>(u"omrQuestionNumber"_qs)->text(), u"Q-7"_qs);
    EXPECT_EQ(record->testAttempt->at(6).optionSelected, "");
}

TEST_F(OmrScreensTest, AResumedCountdownContinuesAndRunningOutSubmitsFromTheSummary) {
    auto record = omrRecord("3");
    record->initialize();
    record->attemptQuestion(0, "A", 9);
    // 754 seconds are 12 minutes 34, so the first tick has to show 00:12:33 and store 753.
    record->timeRemaining = "754";
    // The record is put in the store as well, as it would be for an attempt left earlier, so the
    // later checks read an entry that exists.
    LocalRepo::updateTestOmrModelById(record->toMap());
    serveOmrSubmission(200);
    OmrQuestionPaperScreen* screen = resume(record);
    EXPECT_EQ(screen->countdownText(), QString::fromLatin1(OmrCountdownText::kBeforeFirstTick));
    // "Submit Test" before the first second does nothing.
    press(screen->menuButton());
    press(screen->summary()->submitButton());
    EXPECT_EQ(nav.topRoute(), screen);
    tick();
    EXPECT_EQ(screen->countdownText(), u"00:12:33"_qs);
    EXPECT_EQ(storedOmr()->timeRemaining, "753");

    // The clock jumps 760 seconds with 753 left, so the time is overrun by 7. The attempt must end
    // with 0 remaining and not a negative number. poll() makes the timer look at the moved clock
    // at once. The summary is still the part on screen, so running out has to submit from there
    // too.
    clock.now += 760s;
    timer->poll();
    ASSERT_TRUE(testing_support::waitUntil([&] { return dialogButton(u"View Result"_qs) != nullptr; }, 5s));
    const auto end = sentBody("test_omr/end_test_attemptv4");
    ASSERT_TRUE(end);
    EXPECT_EQ((*end)["time_remaining"], "0");
    // The stored attempt counts as finished once the server has taken it, so it would not be
    // offered for resuming.
    EXPECT_EQ(storedOmr()->completed, "1");
    press(dialogButton(u"View Result"_qs));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == QString::fromLatin1(OmrQuestionPaperScreen::kResultScreen); },
        2s));
    EXPECT_EQ(nav.routeNames(), (QStringList{u"TestScreen"_qs, u"OmrResultScreen"_qs}))
        << "the result takes the question paper's place, the screen beneath stays";
    const auto* result = qobject_cast<OmrResultScreen*>(nav.topRoute());
    ASSERT_NE(result, nullptr);
}

TEST_F(OmrScreensTest, AFailedStartShowsItsMessageWithRetryAndBackAndRunsNoClock) {
    server.addRoute("POST", "test_omr/start_test", SandboxResponse::json({{"message", "Server busy"}}, 503));
    auto record = omrRecord("3");
    OmrQuestionPaperScreen::Params params;
    params.omrTestHistory = record;
    OmrQuestionPaperScreen* screen = open(std::move(params));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"failed"_qs; }, 5s));
    EXPECT_EQ(screen->failureMessage(), u"Server busy"_qs);
    EXPECT_FALSE(timer->isTiming());
    // The same failure again is shown again.
    press(screen->findChild<QAbstractButton*>(u"omrFailureRetry"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"failed"_qs; }, 5s));
    // Two requests show that the retry asked the server again and did not just draw the old
    // message.
    EXPECT_EQ(requestsTo("test_omr/start_test").size(), 2u);

    server.addRoute("POST", "test_omr/start_test",
                    SandboxResponse::json({{"status", 200}, {"message", "ok"}}));
    press(screen->findChild<QAbstractButton*>(u"omrFailureRetry"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->controls()->options() != nullptr; }, 5s));
    EXPECT_EQ(screen->shownPart(), u"paper"_qs);
    EXPECT_TRUE(testing_support::waitUntil([&] { return timer->isTiming(); }, 2s))
        << "the countdown starts with the attempt";
    // The failed tries must not have used up any time: one second after the accepted start, 29:59
    // of the 30 minutes is left.
    tick();
    EXPECT_EQ(screen->countdownText(), u"00:29:59"_qs) << "the whole duration, from the attempt's start";

    // Back from the error view leaves the screen.
    timer->add(StopTimer{});
    nav.pop();
    server.addRoute("POST", "test_omr/start_test", SandboxResponse::json({{"message", "Server busy"}}, 503));
    // The first Params was moved into its screen, so the second opening gets its own, with a new
    // record.
    OmrQuestionPaperScreen::Params again;
    again.omrTestHistory = omrRecord("3");
    screen = open(std::move(again));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"failed"_qs; }, 5s));
    press(screen->findChild<QAbstractButton*>(u"omrFailureBack"_qs));
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestScreen"_qs; }, 2s));
}

TEST_F(OmrScreensTest, ASubmissionThatFailsStaysPendingUntilRetrySucceeds) {
    serveOmrSubmission(500);
    server.addRoute("GET", "keys/o7.json", SandboxResponse::json(Json::array({{{"solution", "A"}}})));
    auto record = omrRecord("2");
    record->initialize();
    record->solutionUrl = server.baseUrl() + "keys/o7.json";
    OmrQuestionPaperScreen* screen = resume(record);
    // Five seconds of 1800 leave 1795, which is the 00:29:55 on the sheet and the value stored and
    // sent later.
    tick(5);
    press(screen->controls()->options()->bubbles()[0]);
    press(screen->menuButton());
    // The summary's button only opens the sheet with the time and the number of answers. Nothing
    // is sent until the sheet's own button is pressed.
    press(screen->summary()->submitButton());
    ASSERT_EQ(nav.topRouteName(), QString::fromLatin1(OmrSubmitSheet::kRouteName));
    EXPECT_EQ(nav.topRoute()->findChild<QLabel*>(u"sheetTimeRemaining"_qs)->text(), u"00:29:55"_qs);
    EXPECT_EQ(nav.topRoute()->findChild<QLabel*>(u"sheetQuestionsAnswered"_qs)->text(), u"1"_qs);
    press(nav.topRoute()->findChild<QAbstractButton*>(u"sheetSubmitTest"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->shownPart() == u"pending"_qs; }, 5s));
    EXPECT_EQ(nav.topRoute(), screen) << "the progress dialog is closed";
    // The countdown stands still while the submission is pending, so waiting for a retry costs the
    // attempt no time.
    EXPECT_FALSE(timer->isTiming());
    EXPECT_EQ(storedOmr()->completed, "0") << "still resumable";
    EXPECT_EQ(storedOmr()->timeRemaining, "1795");

    // The server now accepts, and the retry has to send the same attempt again, with the 1795
    // seconds that were left at the first try.
    serveOmrSubmission(200);
    press(screen->findChild<QAbstractButton*>(u"omrFailureRetry"_qs));
    ASSERT_TRUE(testing_support::waitUntil([&] { return dialogButton(u"View Result"_qs) != nullptr; }, 5s));
    EXPECT_EQ(storedOmr()->completed, "1");
    EXPECT_EQ((*sentBody("test_omr/end_test_attemptv4"))["marks"], "1");
    EXPECT_EQ((*sentBody("test_omr/end_test_attemptv4"))["time_remaining"], "1795");
}

}  // namespace
}  // namespace app::omr_screens_test
