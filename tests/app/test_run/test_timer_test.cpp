/*
 * Checks the one-second counter of a running test and the countdown fed with such seconds, both
 * without any widget. The QuiloTimer cases move a ManualClock and then call poll(), which makes
 * elapsed time exact; one case runs on the default clock instead. The TestCountdown cases leave
 * the timer out and pass seconds straight to advance(), then read the remaining time, the ring
 * value and the returned step. Their papers come from paperWithSections, whose time string and
 * section sizes decide between a single countdown and one per section.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <vector>

#include "app/blocs/test_run/quilo_timer.h"
#include "app/blocs/test_run/test_countdown.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using papers_test::answerPaper;
using papers_test::answerSection;
using papers_test::question;

// A monotonic clock the test moves by hand.
struct ManualClock {
    // Not zero, so that a timer which took the reading itself for elapsed time would report 100
    // seconds at once.
    std::chrono::milliseconds now{100000};
    QuiloTimer::Clock clock() {
        // The closure points at this object, so the clock must outlive the timer and stay where it
        // is. A change to now shows at the next reading.
        return [this] { return now; };
    }
};

// A paper whose sections hold the given numbers of questions, numbered on through the paper.
TestAnswerPaper paperWithSections(const std::string& time, std::vector<int> counts) {
    TestAnswerPaper::Sections sections;
    std::int64_t number = 1;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        TestAnswerSection::Questions questions;
        for (int i = 0; i < counts[s]; ++i) {
            auto q = question("q" + std::to_string(number), "1", {});
            // The number runs on across sections: counts {4, 3} give 1 to 4 and then 5 to 7, so
            // the second section opens at question 5.
            questions.push_back(std::make_shared<const QuestionDetails>(q->copyWith(std::nullopt, number++)));
        }
        sections.push_back(answerSection("s" + std::to_string(s + 1), "Part", std::move(questions)));
    }
    TestAnswerPaper paper = answerPaper(std::move(sections));
    paper.time = time;
    return paper;
}

TEST(QuiloTimer, CountsWholeSecondsSinceTheStartOrTheLastResume) {
    ManualClock manual;
    std::vector<std::int64_t> ticks;
    QuiloTimer timer([&](std::int64_t tick) { ticks.push_back(tick); }, manual.clock());
    EXPECT_TRUE(timer.isActive());

    manual.now += 999ms;
    timer.poll();
    EXPECT_TRUE(ticks.empty());
    manual.now += 1ms;
    timer.poll();
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1}));

    // A 3.5 s stall of the UI thread: one call with the count reached.
    manual.now += 3500ms;
    // 4500 ms since the start make a count of 4. Counts 2 and 3 are never reported, so a listener
    // has to work with the difference between counts.
    timer.poll();
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1, 4}));

    // The half second before the pause is lost; the count restarts at the resume.
    timer.pauseTimer();
    EXPECT_FALSE(timer.isActive());
    manual.now += 5s;
    timer.poll();
    EXPECT_EQ(ticks.size(), 2u);
    timer.resume();
    // Had the 500 ms from before the pause been kept, this step would reach 1499 ms and tick.
    manual.now += 999ms;
    timer.poll();
    EXPECT_EQ(ticks.size(), 2u);
    manual.now += 1ms;
    timer.poll();
    EXPECT_EQ(ticks.back(), 1);

    timer.cancel();
    timer.resume();
    EXPECT_FALSE(timer.isActive()) << "a cancelled timer stays cancelled";
}

TEST(QuiloTimer, TicksOnTheRealClockToo) {
    int ticks = 0;
    QuiloTimer timer([&](std::int64_t) { ++ticks; });
    // Nothing calls poll() here, so the tick has to come from the timer itself.
    ASSERT_TRUE(testing_support::waitUntil([&] { return ticks >= 1; }, 3s));
}

TEST(TestCountdown, ANinetyMinuteTestCountsDownAndTimesOutOnce) {
    TestCountdown countdown(paperWithSections("90", {3}));
    EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"01:30:00"_qs);
    EXPECT_DOUBLE_EQ(countdown.ringValue(), 1.0);
    EXPECT_EQ(countdown.advance(1), TestCountdown::Step{});
    EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"01:29:59"_qs);
    // A stall takes its seconds at once.
    countdown.advance(3);
    // advance() takes the seconds passed since the last call, not a running count: 5400 - 1 - 3 =
    // 5396.
    EXPECT_EQ(countdown.remaining(), 5396);

    // Ten seconds more than are left: the remaining time stops at zero instead of going negative.
    const auto end = countdown.advance(5396 + 10);
    EXPECT_TRUE(end.timeOut);
    EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"00:00:00"_qs);
    EXPECT_FALSE(countdown.advance(1).timeOut) << "an entry expires exactly once";
}

TEST(TestCountdown, ASectionalTestMovesOnWhenASectionRunsOut) {
    for (const std::string time : {"20+30", "20,30"}) {
        const TestAnswerPaper paper = paperWithSections(time, {4, 3});
        TestCountdown countdown(paper);
        ASSERT_TRUE(countdown.isTestRestricted()) << time;
        EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"00:20:00"_qs);
        // The ring sets the current section against the whole 50 minutes, so it opens at 0.4 and
        // not full.
        EXPECT_DOUBLE_EQ(countdown.ringValue(), 1200.0 / 3000.0);

        countdown.advance(1199);
        const auto jump = countdown.advance(1);
        EXPECT_EQ(jump.jumpToQuestion, 5) << time;
        EXPECT_FALSE(jump.timeOut);
        // No seconds were left over for the second section, so zero stays on show until the next
        // advance() takes 1800 down to 1799.
        EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"00:00:00"_qs);
        // The pager's number comes back through the number listener.
        countdown.setCurrentQuestion(5, paper);
        countdown.advance(1);
        EXPECT_EQ(TestCountdown::formatRemaining(countdown.remaining()), u"00:29:59"_qs);
        EXPECT_DOUBLE_EQ(countdown.ringValue(), 1799.0 / 3000.0);

        EXPECT_TRUE(countdown.advance(1799).timeOut) << time;
    }
}

TEST(TestCountdown, AStallAcrossASectionEndNeitherStretchesNorSkipsIt) {
    const TestAnswerPaper paper = paperWithSections("1+1", {1, 1});
    TestCountdown countdown(paper);
    countdown.advance(58);
    const auto step = countdown.advance(5);
    EXPECT_EQ(step.jumpToQuestion, 2);
    // 2 s ended the first section; the other 3 s count on the second.
    EXPECT_EQ(countdown.remaining(), 57);
}

TEST(TestCountdown, TimePartsThatDoNotMatchTheSectionsGiveOneCountdownOfTheTotal) {
    TestCountdown countdown(paperWithSections("20+30", {2}));
    EXPECT_FALSE(countdown.isTestRestricted());
    EXPECT_EQ(countdown.remaining(), 3000);
    // 1200 s is where the first part would have ended if the two parts had matched two sections.
    EXPECT_FALSE(countdown.advance(1200).timeOut) << "no section jump, no early time-out";
    EXPECT_TRUE(countdown.advance(1800).timeOut);
}

TEST(TestCountdown, TheStopwatchDropsWholeHours) {
    EXPECT_EQ(TestCountdown::secondsToTimeConsumed(65), u"01:05"_qs);
    EXPECT_EQ(TestCountdown::secondsToTimeConsumed(3600), u"00:00"_qs);
    // 3725 s are 1 h 2 min 5 s; the stopwatch keeps the 2:05, while the countdown format below
    // shows the hour too.
    EXPECT_EQ(TestCountdown::secondsToTimeConsumed(3725), u"02:05"_qs);
    EXPECT_EQ(TestCountdown::formatRemaining(3725), u"01:02:05"_qs);
}

}  // namespace
}  // namespace app
