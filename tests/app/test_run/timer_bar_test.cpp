/*
 * Runs the countdown bar and the question stopwatch as widgets over a loaded paper, with time
 * moved by hand. For the bar, showBar() loads the paper and builds the widget, and pass() then
 * shifts the clock, polls the timer and lets events run; showBar() has to come first, because bar
 * is empty until then. Results are read from the text on screen, the recorded pages, the question
 * number bloc and the open submission dialog. The stopwatch case builds its own widgets and also
 * checks what reaches the paper.
 */
#include <gtest/gtest.h>

#include "app/screens/test_run/stopwatch_widget.h"
#include "app/screens/test_run/timer_section_widget.h"
#include "tests/app/test_run/test_run_fixture.h"

namespace app::test_run_test {
namespace {

class TimerBarTest : public TestRunTest {
protected:
    // The bar of a test whose "time" is `time`, over sections of `counts` questions.
    TimerSectionWidget& showBar(const std::string& time, const std::vector<int>& counts,
                                const std::string& showPause = "1") {
        Json test = testTitle(time);
        // Set before the data is used twice below, by the loaded paper and by the bar, so that
        // both see the same value.
        test["show_pause"] = showPause;
        TimerSectionWidget::Params params;
        params.answerPaper = load(test, numberedSections(counts));
        params.testTitleData = test;
        params.subjectId = "-1";
        params.jumpToPage = [this](std::int64_t page) { pages.push_back(page); };
        params.clock = hand.clock();
        // A second call destroys the earlier bar, and the reference returned for it is then
        // invalid.
        bar = std::make_unique<TimerSectionWidget>(std::move(params));
        return *bar;
    }
    // Moves the clock on and lets the bar take what it counted.
    void pass(std::chrono::milliseconds time) {
        hand.now += time;
        bar->timer().poll();
        testing_support::spin(5ms);
    }

    HandClock hand;
    // Declared before bar and so destroyed after it, since the bar's jumpToPage callback writes
    // here.
    std::vector<std::int64_t> pages;
    std::unique_ptr<TimerSectionWidget> bar;
};

TEST_F(TimerBarTest, ANinetyMinuteTestPausesResumesAndTakesAStallAtOnce) {
    TimerSectionWidget& timer = showBar("90", {3});
    EXPECT_EQ(timer.timeText(), u"01:30:00"_qs);
    EXPECT_DOUBLE_EQ(timer.countdown().ringValue(), 1.0);
    pass(1s);
    EXPECT_EQ(timer.timeText(), u"01:29:59"_qs);

    pass(600ms);
    timer.toggleRunning();
    EXPECT_FALSE(timer.isRunning());
    pass(5s);
    EXPECT_EQ(timer.timeText(), u"01:29:59"_qs) << "paused";
    timer.toggleRunning();
    pass(999ms);
    EXPECT_EQ(timer.timeText(), u"01:29:59"_qs) << "the part of a second before the pause is lost";
    pass(1ms);
    EXPECT_EQ(timer.timeText(), u"01:29:58"_qs);

    // The count since the resume goes from 1 to 4, and the bar must subtract the difference of 3,
    // not the 4: 01:29:58 becomes 01:29:55.
    pass(3500ms);
    EXPECT_EQ(timer.timeText(), u"01:29:55"_qs) << "a stall drops its three seconds in one go";
}

TEST_F(TimerBarTest, WithoutPauseTheRingIgnoresTaps) {
    TimerSectionWidget& timer = showBar("90", {3}, "0");
    timer.toggleRunning();
    EXPECT_TRUE(timer.isRunning());
    pass(1s);
    EXPECT_EQ(timer.timeText(), u"01:29:59"_qs);
}

TEST_F(TimerBarTest, ASectionalTestMovesToTheNextSectionThenTimesOut) {
    for (const std::string time : {"20+30", "20,30"}) {
        pages.clear();
        TimerSectionWidget& timer = showBar(time, {4, 3});
        auto numbers = providers.get<QuestionNumberBloc>();
        EXPECT_EQ(timer.timeText(), u"00:20:00"_qs) << time;
        pass(1199s);
        EXPECT_EQ(timer.timeText(), u"00:00:01"_qs) << time;
        EXPECT_TRUE(pages.empty());
        pass(1s);
        EXPECT_EQ(timer.timeText(), u"00:00:00"_qs) << time;
        // Pages count from zero and questions from one, so question 5 is page 4.
        EXPECT_EQ(pages, (std::vector<std::int64_t>{4})) << time << ": the pager goes to question 5";
        // The callback only records the page, so this number changes without a pager having
        // turned.
        EXPECT_EQ(numbers->state().currQuestionNumber, 5) << time;
        pass(1s);
        EXPECT_EQ(timer.timeText(), u"00:29:59"_qs) << time;
        EXPECT_DOUBLE_EQ(timer.countdown().ringValue(), 1799.0 / 3000.0) << time;
        // The end of a section that has another after it must not open the submission dialog.
        EXPECT_EQ(ConfirmSubmissionDialogBox::openInstance(), nullptr) << time;

        pass(1799s);
        EXPECT_EQ(timer.timeText(), u"00:00:00"_qs) << time;
        ConfirmSubmissionDialogBox* dialog = ConfirmSubmissionDialogBox::openInstance();
        ASSERT_TRUE(dialog) << time;
        EXPECT_TRUE(dialog->isTimeOut()) << time;
        pass(1s);
        EXPECT_EQ(timer.timeText(), u"00:00:00"_qs) << time << ": never below zero";
        // Leave the dialog for the next round.
        bar.reset();
        (void)nav.replaceAll(new QLabel(u"test screen"_qs), u"TestScreen"_qs);
        testing_support::spin(20ms);
        // The number bloc outlives the bar and was moved on to question 5, while the next round
        // has to begin in the first section.
        numbers->add(UpdateCurrentQuestionNumberEvent{1});
        testing_support::spin(5ms);
    }
}

TEST_F(TimerBarTest, TheStopwatchCountsOnFromTheStoredTimeAndWritesOnlyTheTime) {
    load(testTitle(), numberedSections({2}));
    std::vector<bool> timeOnly;
    const platform::Subscription recorded = papers->listen([&](const TestPaperState& state) {
        if (const auto* loaded = std::get_if<TestPaperLoaded>(&state)) timeOnly.push_back(loaded->timeOnly);
    });
    // Hides the fixture's clock of the same name; both stopwatches below run on this one.
    HandClock hand;
    StopwatchWidget stopwatch(2, 65, hand.clock());
    EXPECT_EQ(stopwatch.text(), u"01:05"_qs);
    hand.now += 1s;
    stopwatch.timer().poll();
    EXPECT_EQ(stopwatch.text(), u"01:06"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !timeOnly.empty(); }, 2s));
    // A single entry means that one tick gave one loaded state, marked as a change of time only.
    EXPECT_EQ(timeOnly, std::vector<bool>{true});
    const auto paper = papers->currentPaper();
    // Question number 2 sits at index 1: 65 stored seconds and one counted make 66, and its
    // neighbour stays at 0.
    EXPECT_EQ(paper->testSections[0]->questions[1]->timeConsumed, 66);
    EXPECT_EQ(paper->testSections[0]->questions[0]->timeConsumed, 0);

    StopwatchWidget hour(1, 3599, hand.clock());
    hand.now += 1s;
    hour.timer().poll();
    EXPECT_EQ(hour.text(), u"00:00"_qs) << "whole hours drop";

    // Once the attempt has ended the question's time stands still on screen and in the paper.
    ASSERT_TRUE(papers->claimSubmission());
    papers->endAttempt();
    hand.now += 3s;
    stopwatch.timer().poll();
    // Five seconds have passed since this stopwatch was built, so one still counting would show 65
    // + 5 = 70 s, or 01:10.
    EXPECT_EQ(stopwatch.text(), u"01:06"_qs);
    EXPECT_FALSE(stopwatch.timer().isActive());
    EXPECT_EQ(papers->currentPaper()->testSections[0]->questions[1]->timeConsumed, 66);
}

}  // namespace
}  // namespace app::test_run_test
