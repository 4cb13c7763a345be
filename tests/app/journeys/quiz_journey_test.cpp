#include <gtest/gtest.h>

#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz/quiz_series.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/no_data.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The README's lines on quizzes and current affairs: the daily quizzes in tabs, the quiz series
// page by page and a series without quizzes, and the current-affairs tabs.
class QuizJourney : public Journey {};

// The quiz tile: the daily quizzes in the tabs "Latest", "SSC" and "Banking".
TEST_F(QuizJourney, DailyQuizTileShowsTheQuizzesInTabs) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("Daily Quiz")) << where();
    auto* quizzes = waitForTop<DailyQuiz>();
    ASSERT_NE(quizzes, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return quizzes->tabLabels().size() == 3; }, 20s)) << where();
    EXPECT_EQ(quizzes->tabLabels(), (QStringList{u"Latest"_qs, u"SSC"_qs, u"Banking"_qs}));
    EXPECT_TRUE(sees(u"Maths Sprint"_qs, 20s)) << where();
    ASSERT_TRUE(tapTab(u"Banking"_qs)) << where();
    EXPECT_TRUE(sees(u"Maths Sprint"_qs)) << where();
    shot(u"01_daily_quizzes"_qs);
}

// "Quiz Series": ten series, then the next page as the list is scrolled to its end; a series
// without quizzes says so.
TEST_F(QuizJourney, QuizSeriesPagesAndASeriesWithoutQuizzesSaysSo) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("Quiz Series")) << where();
    auto* list = waitForTop<QuizSeries>();
    ASSERT_NE(list, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->series().size() >= 10; }, 20s)) << where();
    ASSERT_NE(list->list(), nullptr);
    for (int turn = 0; turn < 10 && list->series().size() < 12; ++turn) {
        wheel(list->list()->viewport(), 10);
        testing_support::waitUntil([&] { return list->series().size() == 12; }, 1s);
    }
    EXPECT_EQ(list->series().size(), 12u) << "the second page never came";
    EXPECT_EQ(asked("get/quiz_test_series"), 2);
    EXPECT_TRUE(sees(u"Weekly GK Quiz 2"_qs)) << where();
    shot(u"02_quiz_series"_qs);

    ASSERT_TRUE(tap(u"Daily GK Quiz 1"_qs)) << where();
    auto* quizzes = waitForTop<MainTestTitle>(20s);
    ASSERT_NE(quizzes, nullptr) << where();
    NoData* empty = nullptr;
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return (empty = quizzes->findChild<NoData*>()) != nullptr; }, 20s))
        << "a blank page: " << where();
    if (empty) {
        EXPECT_EQ(empty->message(), u"No Test Titles"_qs);
    }
    EXPECT_TRUE(sees(u"No content available"_qs)) << where();
    shot(u"03_empty_quiz_series"_qs);
}

// "Current Affairs": its tabs, the daily digests on the first.
TEST_F(QuizJourney, CurrentAffairsShowsItsTabs) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("Current Affairs")) << where();
    auto* affairs = waitForTop<CurrentAffairs>();
    ASSERT_NE(affairs, nullptr) << where();
    EXPECT_EQ(affairs->tabLabels(),
              (QStringList{u"Daily"_qs, u"Monthly"_qs, u"Videos"_qs, u"Bytes"_qs, u"PDF"_qs, u"Quizzes"_qs}));
    EXPECT_TRUE(seesPart(u"Daily News Digest"_qs, 20s)) << where();
    shot(u"04_current_affairs"_qs);
    ASSERT_TRUE(tapTab(u"Quizzes"_qs)) << where();
    EXPECT_TRUE(sees(u"Current Affairs Weekly Quiz"_qs, 20s)) << where();
    shot(u"05_current_affairs_quizzes"_qs);
}

}  // namespace
}  // namespace journeys
