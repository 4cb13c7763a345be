/*
 * Checks the rules that turn result data into what the result screen shows: row texts, buttons,
 * tabs, option borders and OMR figures. The functions are called directly with small hand-made
 * inputs, without a server or a widget. Where a rule has several branches, a table of cases is
 * looped over and the case's name or option number is added to the failure message.
 */
#include <gtest/gtest.h>

#include "app/screens/test_result/result_rules.h"

namespace app::result_rules_test {
namespace {

using namespace result_rules;
using Json = nlohmann::ordered_json;

// The last three arguments share one type, so a swapped pair would compile; their order is
// correct, incorrect, unattempted.
OverviewEntity counts(double score, double total, std::int64_t correct, std::int64_t incorrect,
                      std::int64_t unattempted) {
    OverviewEntity overview;
    overview.score = score;
    overview.total = total;
    overview.correct = correct;
    overview.incorrect = incorrect;
    overview.unattempted = unattempted;
    return overview;
}

// Joins label and value into one text so that whole lists can be compared. An empty value leaves
// the blank after the colon, as in "Percentile : ".
QStringList texts(const std::vector<StatRow>& rows) {
    QStringList out;
    for (const StatRow& row : rows) out << row.label + u" : "_qs + row.value;
    return out;
}

TEST(ResultRulesTest, TheOverviewRowsFollowTheRankDataAndTheRankSwitch) {
    const RankData full = RankData::fromJson({{"rank", 4}, {"total", 120}, {"percentile", 97.5}});
    const RankData noPercentile = RankData::fromJson({{"rank", "4"}, {"total", 120}});
    const RankData noRank = RankData::fromJson({{"total", 120}, {"percentile", "88"}});
    struct Case {
        const char* name;
        // Empty means there is no rank data at all, which differs from rank data lacking its rank;
        // in both cases the rank row stays, with blanks for what is unknown.
        std::optional<RankData> rank;
        Json test;
        // Either all seven rows, or only the rank and percentile rows that are expected after the
        // score.
        QStringList rows;
    };
    // The rank row is hidden by a show_rank of 0 and shown when the key is absent or "1". A rank
    // sent as the text "4" reads the same as the number 4.
    const Case cases[] = {
        {"rank data",
         full,
         Json::object(),
         {"Your Score : 12.0 / 50.0", "Rank : 4 / 120", "Percentile : 97.5", "Correct : 2", "Incorrect : 1",
          "Unattempted : 3", "Accuracy : 66.7 %"}},
        {"no percentile", noPercentile, {{"show_rank", "1"}}, {"Rank : 4 / 120", "Percentile : "}},
        {"no rank", noRank, Json::object(), {"Rank :  / 120", "Percentile : 88"}},
        {"no rank data", std::nullopt, Json::object(), {"Rank :  / ", "Percentile : "}},
        {"rank switched off", full, {{"show_rank", 0}}, {"Percentile : 97.5"}},
    };
    for (const Case& c : cases) {
        // Accuracy counts answered questions only: 2 of 2 + 1 gives 66.7 %, and the 3 unattempted
        // ones do not lower it.
        const QStringList rows = texts(overviewRows(counts(12, 50, 2, 1, 3), c.rank, c.test));
        if (c.rows.size() == 7) {
            EXPECT_EQ(rows, c.rows) << c.name;
            continue;
        }
        // Only the rank and percentile rows differ: they stand after the score.
        EXPECT_EQ(rows.mid(1, c.rows.size()), c.rows) << c.name;
        // Six rows stand without the rank row and seven with it, so two listed rows mean 7 and one
        // means 6. A case listing any other short number of rows would fail here.
        EXPECT_EQ(rows.size(), 6 + (c.rows.size() == 2 ? 1 : 0)) << c.name;
    }
}

TEST(ResultRulesTest, AccuracyHasOneDecimalAndIsZeroWithoutAnAnsweredQuestion) {
    // With nothing answered the divisor would be 0 + 0, so this case needs its own result.
    EXPECT_EQ(accuracyText(0, 0), u"0.0 %"_qs);
    EXPECT_EQ(accuracyText(3, 1), u"75.0 %"_qs);
    // 2 / 3 is 66.66..., which is rounded up rather than cut off.
    EXPECT_EQ(accuracyText(2, 1), u"66.7 %"_qs);
    EXPECT_EQ(scoreText(12, 50), u"12.0 / 50.0"_qs);
    EXPECT_EQ(scoreText(7.5, 16), u"7.5 / 16.0"_qs);
}

TEST(ResultRulesTest, TheSolutionButtonsFollowTheirSwitchesAndLinks) {
    struct Case {
        const char* name;
        Json test;
        std::vector<LinkButton> pdfs;
        bool video;
    };
    // Labels follow the buttons shown, not the keys: when only the second link is filled, its
    // button is called "View PDF" without a number. A switch counts as on for "1" and for 1, and
    // an empty link gives no button even then.
    const Case cases[] = {
        {"pdfs switched off", {{"show_solutions_pdf", "0"}, {"test_solutions_pdf", "a.pdf"}}, {}, false},
        {"both links empty",
         {{"show_solutions_pdf", "1"}, {"test_solutions_pdf", ""}, {"test_solutions_pdf2", ""}},
         {},
         false},
        {"only the second",
         {{"show_solutions_pdf", "1"}, {"test_solutions_pdf", ""}, {"test_solutions_pdf2", "b.pdf"}},
         {{"View PDF", "b.pdf"}},
         false},
        {"both",
         {{"show_solutions_pdf", 1}, {"test_solutions_pdf", "a.pdf"}, {"test_solutions_pdf2", "b.pdf"}},
         {{"View PDF", "a.pdf"}, {"View PDF 2", "b.pdf"}},
         false},
        {"video without a link", {{"show_solutions_video", "1"}, {"test_solutions_video", ""}}, {}, false},
        {"video", {{"show_solutions_video", "1"}, {"test_solutions_video", "v.mp4"}}, {}, true},
        {"video switched off", {{"show_solutions_video", "0"}, {"test_solutions_video", "v.mp4"}}, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solutionPdfButtons(c.test), c.pdfs) << c.name;
        // Only the presence of the video button is compared, not its link.
        EXPECT_EQ(solutionVideoButton(c.test).has_value(), c.video) << c.name;
    }
}

TEST(ResultRulesTest, FourTabsOrFiveWithTheTopScorers) {
    // The fifth tab is added at the end, so the first four keep their positions either way.
    EXPECT_EQ(tabLabels(false), (QStringList{"Overview", "Correct", "Incorrect", "Unattempted"}));
    EXPECT_EQ(tabLabels(true),
              (QStringList{"Overview", "Correct", "Incorrect", "Unattempted", "Top Scorers"}));
}

TEST(ResultRulesTest, AnOptionIsFramedByWhetherItIsRightAndWhetherItWasChosen) {
    const std::set<std::int64_t> correct = correctOptions("1,3");
    EXPECT_EQ(correct, (std::set<std::int64_t>{1, 3}));
    // A border is a colour and a width; grey is the thinner one, for an option that is neither
    // right nor chosen.
    const OptionBorder green{kCorrect, 2}, red{kIncorrect, 2}, grey{QColor(0x53, 0x52, 0x58), 1};
    struct Case {
        std::int64_t option;
        bool selected;
        OptionBorder border;
    };
    // A right option is green whether chosen or not (1 and 3); the choice matters only for a wrong
    // one, red when chosen (2) and grey otherwise (4).
    for (const Case& c :
         {Case{1, false, green}, Case{2, true, red}, Case{3, true, green}, Case{4, false, grey}})
        EXPECT_EQ(optionBorder(correct.contains(c.option), c.selected), c.border) << c.option;
    EXPECT_TRUE(correctOptions("").empty());
    // Blanks around a number are ignored and a part that is not a number is dropped, without
    // losing the rest of the list.
    EXPECT_EQ(correctOptions(" 2 ,x"), (std::set<std::int64_t>{2}));
}

TEST(ResultRulesTest, OmrFiguresHaveTheirFixedDecimals) {
    // 10 x 2 - 4 x 0.5 = 18, written with three decimals.
    EXPECT_EQ(omrScoreText(2, 0.5, 10, 4), u"18.000"_qs);
    EXPECT_EQ(omrAccuracyText(0, 0), u"0.00% Accuracy"_qs);
    // Two decimals and no blank before the percent sign, unlike accuracyText.
    EXPECT_EQ(omrAccuracyText(2, 1), u"66.67% Accuracy"_qs);
    TestOmrModel model;
    model.time = "30";
    model.timeRemaining = "600";
    // The time is in minutes and the remaining time in seconds: 30 x 60 - 600 = 1200.
    EXPECT_EQ(omrSecondsTaken(model), 1200);
    // 65 seconds are 1 minute and 5 seconds, each padded to two digits.
    EXPECT_EQ(durationText(65), u"01:05 sec"_qs);
}

}  // namespace
}  // namespace app::result_rules_test
