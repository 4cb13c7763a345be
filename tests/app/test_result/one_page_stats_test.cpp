/*
 * Checks the one-page result's cards by building each directly from entities filled in memory and
 * comparing the texts and chart points it exposes. The tile and chart tests start from the same
 * small set of counts, so their expected strings all derive from those numbers. The section test
 * fills an entity of its own and reads the labels back out of the widget tree.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "app/screens/test_result/question_stats.h"
#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/section_wise_stats.h"
#include "app/screens/test_result/time_stats.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::result_screens_test {
namespace {

using OnePageStatsTest = ResultScreensTest;

// With 4 correct, 0 incorrect and 2 unattempted, the accuracy expected below is 100.0 %, as
// unattempted questions don't lower it: over all 6 it would be 66.7 %.
OverviewEntity someCounts() {
    OverviewEntity overview;
    overview.score = 12;
    overview.total = 50;
    overview.correct = 4;
    overview.incorrect = 0;
    overview.unattempted = 2;
    return overview;
}

TEST_F(OnePageStatsTest, TheTilesFollowTheRankRecordAndItsSwitch) {
    const RankData rank = RankData::fromJson({{"rank", 4}, {"total", 9}, {"percentile", 90}});
    EXPECT_EQ(QuestionStats(someCounts(), std::nullopt, Json::object()).tileTexts(),
              (QStringList{"Your Score: 12.0 / 50.0", "Correct: 4", "Incorrect: 0", "Unattempted: 2",
                           "Accuracy: 100.0 %"}));
    // The percentile comes straight after the score here, which shows that switch "0" drops the
    // rank tile but keeps the percentile.
    EXPECT_EQ(QuestionStats(someCounts(), rank, {{"show_rank", "0"}}).tileTexts().mid(1, 1),
              (QStringList{"Percentile: 90"}));
    EXPECT_EQ(QuestionStats(someCounts(), rank, {{"show_rank", "1"}}).tileTexts().mid(1, 2),
              (QStringList{"Rank: 4 / 9", "Percentile: 90"}));
    const QuestionStats links(someCounts(), std::nullopt,
                              {{"test_solutions_link", "https://x.invalid"},
                               {"show_solutions_pdf", "1"},
                               {"test_solutions_pdf", ""},
                               {"test_solutions_pdf2", "b.pdf"}});
    EXPECT_EQ(links.buttonCaptions(), (QStringList{"View Solution", "View PDF"}));
}

TEST_F(OnePageStatsTest, TheDoughnutAndThePieHoldTheCountsInTheirOrder) {
    const QuestionStats stats(someCounts(), std::nullopt, Json::object());
    const platform::ChartSpec& doughnut = stats.chart()->spec();
    // Stops the test here on a wrong size, since the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(doughnut.points.size(), 3u);
    EXPECT_EQ(doughnut.points[0].label, u"Unattempted"_qs);
    EXPECT_EQ(doughnut.points[0].text, u"2.0"_qs);
    EXPECT_EQ(doughnut.points[2].text, u"4.0"_qs);
    EXPECT_GT(doughnut.holeSize, 0);
    const TimeStats time(someCounts());
    EXPECT_DOUBLE_EQ(time.chart()->spec().holeSize, 0);
    // The same 4 correct answers read "4.0" on the doughnut but "4" on the pie.
    EXPECT_EQ(time.chart()->spec().points[2].text, u"4"_qs);
}

TEST_F(OnePageStatsTest, ASectionShowsItsTimesAsDurations) {
    SectionOverviewEntity section;
    section.sectionName = "Reasoning";
    section.score = 7.5;
    section.correct = 3;
    // 65 seconds is 1 minute 5, hence "01:05"; the two times left unset read "0 sec".
    section.correctAnswerTimeConsumed = 65;
    const SectionWiseStats card(section);
    QStringList times;
    for (const QLabel* label : card.findChildren<QLabel*>(u"time"_qs)) times << label->text();
    EXPECT_EQ(times, (QStringList{"In 01:05 sec", "In 0 sec", "In 0 sec"}));
}

}  // namespace
}  // namespace app::result_screens_test
