/*
 * Checks the one-page test analysis from its data up to its page: how the analysis record is read,
 * how marks become ranks, bars and points, and how the cards and the answer summary present them.
 * The first tests need no server, as they call the rules or build single widgets; the later ones
 * open pages on a navigator against the sandbox and wait for its answers. A hand-made helper of
 * five questions in two sections runs through the summary tests, so its ids and outcomes explain
 * the values expected there.
 */
#include <QAbstractButton>
#include <QFontMetricsF>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/blocs/test_result/test_result_bloc.h"
#include "app/models/json_read_error.h"
#include "app/models/test_result/test_result_model.h"
#include "app/screens/test_result/analysis_cards.h"
#include "app/screens/test_result/analysis_rules.h"
#include "app/screens/test_result/answer_summary.h"
#include "app/screens/test_result/answers_summary_tab.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/top_scorers.h"
#include "app/ui/load_failure_view.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::one_page_analysis_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using result_screens_test::ResultScreensTest;

// An analysis in which all three optional blocks read. The cases below patch a fresh copy of it,
// so a case lists only what it changes.
Json analysisJson() {
    return {
        {"title", "Mock"},
        {"totalAttempts", "10"},
        {"totalMarks", "100"},
        {"highestMarks", "96"},
        {"marksDistData", {{"data", {{{"from_marks", "0"}, {"to_marks", "20"}, {"count", "12"}}}}}},
        {"rankPredictor", {{{"marks", "0"}, {"rank", 900}}}},
        {"compare", {{"topper", {{"score", "96"}, {"attempt_id", "1"}}}, {"average", {{"score", "50"}}}}}};
}

TEST(AnalysisRecordsTest, ABlockThatIsMissingOrDoesNotReadIsAbsentAndTheOthersStillRead) {
    const TestResultModel model = TestResultModel::fromJson(analysisJson());
    ASSERT_TRUE(model.marksDistData && model.rankPredictor && model.compare);
    ASSERT_EQ(model.marksDistData->size(), 1u);
    EXPECT_EQ((*model.marksDistData)[0].toMarks, "20");
    EXPECT_EQ((*model.rankPredictor)[0].rank, 900);
    EXPECT_EQ(model.compare->topper.score, "96");
    EXPECT_TRUE(model.compare->topper.timeTaken.is_null());

    struct Case {
        const char* what;
        Json patch;
        bool distribution, ranks, comparison;  // the blocks that read
    };
    // A block is dropped as a whole when a part it needs does not read: a single rank of "first"
    // takes the whole table with it, and a comparison without a topper goes too. Looser types
    // pass, such as a count sent as a number or a rank of " 900 " with blanks.
    const std::vector<Case> cases{
        {"a title that is a number", {{"title", 7}}, true, true, true},
        {"no title nor totals",
         {{"title", nullptr}, {"totalAttempts", nullptr}, {"highestMarks", nullptr}},
         true,
         true,
         true},
        {"a rank sent as text with blanks",
         {{"rankPredictor", {{{"marks", "0"}, {"rank", " 900 "}}}}},
         true,
         true,
         true},
        {"a rank that is a word",
         {{"rankPredictor", {{{"marks", "0"}, {"rank", "first"}}}}},
         true,
         false,
         true},
        {"rank rows that are no list", {{"rankPredictor", "none"}}, true, false, true},
        {"no topper", {{"compare", {{"topper", nullptr}, {"average", Json::object()}}}}, true, true, false},
        {"no comparison", {{"compare", nullptr}}, true, true, false},
        {"a comparison that is not an object", {{"compare", "none"}}, true, true, false},
        {"no distribution data", {{"marksDistData", {{"data", nullptr}}}}, false, true, true},
        {"a count that is a number", {{"marksDistData", {{"data", {{{"count", 12}}}}}}}, true, true, true},
        {"no block at all",
         {{"marksDistData", nullptr}, {"rankPredictor", nullptr}, {"compare", nullptr}},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = analysisJson();
        // Merge patch has its own rules: a null removes the member, an object is merged member by
        // member and an array replaces the old one. So a null title tests a missing title, and a
        // null `data` leaves `marksDistData` as an empty object.
        json.merge_patch(c.patch);
        const TestResultModel read = TestResultModel::fromJson(json);
        EXPECT_EQ(read.marksDistData.has_value(), c.distribution);
        EXPECT_EQ(read.rankPredictor.has_value(), c.ranks);
        EXPECT_EQ(read.compare.has_value(), c.comparison);
        EXPECT_EQ(TestResultModel::fromJson(read.toJson()), read);
    }
    Json spaced = analysisJson();
    // A number for the marks becomes text and the blanks around a rank are cut: 40 and " 12" read
    // as "40" and 12. The row without marks further down keeps its rank and just has no marks.
    spaced["rankPredictor"] = Json::array({{{"marks", 40}, {"rank", " 12"}}});
    EXPECT_EQ(TestResultModel::fromJson(spaced).rankPredictor, (std::vector<RankPredictorModel>{{"40", 12}}));
    Json noMarks = analysisJson();
    noMarks["rankPredictor"] = Json::array({{{"rank", 3}}});
    EXPECT_EQ((*TestResultModel::fromJson(noMarks).rankPredictor)[0].marks, std::nullopt);
    // A document that is no object at all is no analysis.
    EXPECT_THROW(TestResultModel::fromJson(Json::array()), JsonReadError);
}

std::vector<RankPredictorModel> rankRows(std::vector<std::pair<std::optional<std::string>, int>> rows) {
    std::vector<RankPredictorModel> out;
    for (auto& [marks, rank] : rows) out.push_back({marks, rank});
    return out;
}

TEST(RankPredictorTest, TheRankIsThatOfTheGreatestMarksNotAboveTheValueInAnyOrder) {
    // The second table holds the same three usable rows out of order, plus one whose marks are not
    // a number and one with none. Both tables must give the same ranks, so those two rows have to
    // be passed over.
    const auto inOrder = rankRows({{"0", 900}, {"50", 300}, {"100", 1}});
    const auto shuffled = rankRows({{"100", 1}, {"0", 900}, {"x", 5}, {std::nullopt, 7}, {"50", 300}});
    struct Case {
        double marks;
        const char* rank;
    };
    for (const auto* rows : {&inOrder, &shuffled}) {
        // At 73.4 the rows at or below are 0 and 50; 50 is the greater, so the rank is 300. A row
        // counts from its own marks on, as 50 against 49.9 shows.
        for (const Case& c :
             std::vector<Case>{{0, "900"}, {49.9, "900"}, {50, "300"}, {73.4, "300"}, {100, "1"}}) {
            EXPECT_EQ(analysis_rules::rankFor(*rows, c.marks), QString::fromLatin1(c.rank)) << c.marks;
        }
        EXPECT_EQ(analysis_rules::rankBound(*rows), 100);
    }
    EXPECT_EQ(analysis_rules::rankFor(rankRows({{"10", 4}}), 5), u"–"_qs) << "no row at or below";
    EXPECT_EQ(analysis_rules::rankFor({}, 50), u"–"_qs);
    // The bound is the greatest marks without their fraction, and at least 100: 150.7 gives 150
    // and 40 gives 100.
    EXPECT_EQ(analysis_rules::rankBound(rankRows({{"0", 9}, {"150.7", 1}})), 150);
    EXPECT_EQ(analysis_rules::rankBound(rankRows({{"0", 9}, {"40", 1}})), 100);
}

TEST(RankPredictorTest, TheCardStartsAtFiftyAndFollowsTheRuler) {
    RankPredictor card(rankRows({{"0", 900}, {"40", 310}}));
    EXPECT_DOUBLE_EQ(card.ruler()->maximum(), 100);
    EXPECT_DOUBLE_EQ(card.ruler()->value(), 50);
    EXPECT_EQ(card.rankText(), u"Rank 310"_qs) << "the 40-mark row's rank at 50";
    card.ruler()->setValue(20);
    EXPECT_EQ(card.rankText(), u"Rank 900"_qs);
    // One key press moves the ruler by 0.1. The event goes straight to the ruler, so the card
    // needs neither a window nor the focus; the sum is compared with a tolerance, as 0.1 has no
    // exact binary form.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(card.ruler(), &right);
    EXPECT_NEAR(card.ruler()->value(), 20.1, 1e-9);
    card.ruler()->setValue(500);
    EXPECT_DOUBLE_EQ(card.ruler()->value(), 100) << "held at the bound";
}

// Each whole mark whose tick is in view has its label, read whole inside the ruler: one next to an
// edge is held inside it rather than cut, the others stay centred under their ticks.
TEST(RankPredictorTest, EveryLabelInViewIsWholeInsideTheRuler) {
    struct Case {
        int width;
        double value;
        QStringList marks;  // the labels in view, left to right
    };
    // Whole marks stand 80 px apart: in a 330 px ruler the value sits at 165, so with 50 there the
    // tick of 48 is at 165 − 160 = 5. At 400 px and 47.5 the ticks of 45 and 50 fall on 0 and 400
    // exactly, and both still count as in view. At 120 px the tick of 1 would be at 140, outside.
    const std::vector<Case> cases{
        {330, 50, {"48", "49", "50", "51", "52"}},  // 48's tick 5 px from the left edge
        {330, 2, {"0", "1", "2", "3", "4"}},
        {330, 98, {"96", "97", "98", "99", "100"}},         // 100's tick 5 px from the right edge
        {400, 47.5, {"45", "46", "47", "48", "49", "50"}},  // ticks on both edges
        {120, 0, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.value);
        RulerPicker ruler(100, c.value);
        ruler.resize(c.width, 84);
        QFont font = ruler.font();
        font.setPixelSize(11);  // the labels' size
        const QFontMetricsF metrics(font);
        QStringList shown;
        for (const RulerPicker::Label& label : ruler.labelsInView()) {
            shown << label.text;
            EXPECT_GE(label.rect.left(), 0) << label.text.toStdString();
            EXPECT_LE(label.rect.right(), c.width) << label.text.toStdString();
            EXPECT_LE(label.rect.bottom(), ruler.height());
            EXPECT_GE(label.rect.width(), metrics.horizontalAdvance(label.text)) << label.text.toStdString();
            // The tick's place worked out apart from the widget: the middle of the ruler stands
            // for the value, and each kStep of marks adds kTickSpacing pixels.
            const double tick = c.width / 2.0 + (label.text.toDouble() - c.value) / RulerPicker::kStep *
                                                    RulerPicker::kTickSpacing;
            // Within one label width of an edge a label may have been pushed inwards, so its
            // centre is checked against the tick only farther in.
            const bool nearEdge = tick < label.rect.width() || tick > c.width - label.rect.width();
            if (!nearEdge) {
                EXPECT_NEAR(label.rect.center().x(), tick, 0.5) << label.text.toStdString();
            }
        }
        EXPECT_EQ(shown, c.marks);
    }
}

// The ruler sits in the scrolling page: the wheel over it scrolls the page until the ruler is
// clicked, and from then on moves the marks without scrolling.
TEST(RankPredictorTest, TheWheelMovesTheRulerOnlyOnceItHasTheFocus) {
    QScrollArea page;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* ruler = new RulerPicker(100, 50);
    column->addWidget(ruler);
    // 3000 px of empty space make the content taller than the 500 px page, so the scroll bar has
    // somewhere to go.
    column->addSpacing(3000);
    page.setWidget(content);
    page.setWidgetResizable(true);
    page.resize(400, 500);
    page.show();
    page.activateWindow();
    // A widget has the keyboard focus only while its window is active, and the rest of the test
    // turns on hasFocus.
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &page; }, 10s));
    QScrollBar* bar = page.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // A notch down over the ruler; one the ruler leaves goes on to the page's viewport, as the
    // application hands a wheel the pointer's widget ignores on to its parents.
    const auto wheelDown = [&] {
        const QPoint at = ruler->rect().center();
        QWheelEvent wheel(at, ruler->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event starts out accepted, so it is unaccepted afterwards only if the ruler ignored
        // it. That is what the lambda returns: true when the ruler kept the notch, false when it
        // went on to the page.
        wheel.setAccepted(true);
        QApplication::sendEvent(ruler, &wheel);
        if (wheel.isAccepted()) return true;
        const QPoint onPage = ruler->mapTo(page.viewport(), at);
        QWheelEvent onward(onPage, page.viewport()->mapToGlobal(onPage), QPoint(), QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.viewport(), &onward);
        return false;
    };
    // The window hands its first focus to the ruler: the pointer only passes over it here.
    ruler->clearFocus();
    ASSERT_FALSE(ruler->hasFocus());
    EXPECT_FALSE(wheelDown()) << "unfocused, the ruler leaves the wheel";
    EXPECT_DOUBLE_EQ(ruler->value(), 50) << "and the marks stay";
    EXPECT_GT(bar->value(), 0) << "the page scrolls";

    // Back to the top, so that any scrolling by the next notch would show as a value above 0.
    bar->setValue(0);
    QTest::mouseClick(ruler, Qt::LeftButton, Qt::NoModifier, ruler->rect().center());
    ASSERT_TRUE(ruler->hasFocus());
    EXPECT_DOUBLE_EQ(ruler->value(), 50) << "a click without a drag keeps the value";
    EXPECT_TRUE(wheelDown());
    // One notch of -120 adds one whole mark, ten of the 0.1 steps the arrow key makes.
    EXPECT_DOUBLE_EQ(ruler->value(), 51);
    EXPECT_EQ(bar->value(), 0) << "the focused ruler keeps the wheel";
}

TEST(CompareWithToppersTest, TheFiguresAndBarsOfEachRow) {
    // The student's own figures. Accuracy is taken over the answered questions, 3 / (3 + 1) = 75%,
    // and 59 seconds are 0 whole minutes.
    OverviewEntity overview;
    overview.score = 12;
    overview.total = 50;
    overview.correct = 3;
    overview.incorrect = 1;
    overview.unattempted = 4;
    overview.totalTimeConsumed = 59;
    CompareModel compare;
    // The bars use the unrounded values, the cells the rounded ones: 45.25 of 50 shows as 45.3 and
    // fills 0.905, and 87.456% shows as 87.5% and fills 0.87456. Time differs: 0:45:30 is cut to
    // 45 minutes first, so its bar is 45 / 60 = 0.75.
    compare.topper = CompareDataModel::fromJson({{"total_score", "50"},
                                                 {"score", "45.25"},
                                                 {"accuracy", "87.456%"},
                                                 {"total_correct", "8"},
                                                 {"correct", 7},
                                                 {"total_wrong", "8"},
                                                 {"wrong", "1"},
                                                 {"total_time", "1:00:00"},
                                                 {"time_taken", "0:45:30"}});
    // The odd values here have different outcomes. A score that is not a number gives a dash and
    // an empty bar, a count of 2 against a total of 0 gives a full bar, and a total time of two
    // parts does not read, so the time cell is a dash although the time taken is well formed.
    compare.average = CompareDataModel::fromJson({{"total_score", "50"},
                                                  {"score", "abc"},
                                                  {"accuracy", "61"},
                                                  {"total_correct", "8"},
                                                  {"correct", 0},
                                                  {"total_wrong", "0"},
                                                  {"wrong", "2"},
                                                  {"total_time", "1:00"},
                                                  {"time_taken", "0:10:00"}});
    const auto rows = analysis_rules::compareRows(compare, overview);
    ASSERT_EQ(rows.size(), 5u);
    struct Expect {
        QString label;
        std::array<QString, 3> cells;
        std::array<double, 3> bars;
    };
    const std::vector<Expect> expected{
        {u"Score"_qs, {u"12.0 / 50.0"_qs, u"45.3/50.0"_qs, u"–"_qs}, {0.24, 0.905, 0}},
        {u"Accuracy"_qs, {u"75.0%"_qs, u"87.5%"_qs, u"61.0%"_qs}, {0.75, 0.87456, 0.61}},
        {u"Correct"_qs, {u"3/8"_qs, u"7/8"_qs, u"0/8"_qs}, {0.375, 0.875, 0}},
        {u"Wrong"_qs, {u"1/8"_qs, u"1/8"_qs, u"2/0"_qs}, {0.125, 0.125, 1}},
        {u"Time"_qs, {u"0/60 min"_qs, u"45/60 min"_qs, u"–"_qs}, {0, 0.75, 0}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(expected[r].label.toStdString());
        EXPECT_EQ(rows[r].label, expected[r].label);
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_EQ(rows[r].cells[c], expected[r].cells[c]) << c;
            EXPECT_NEAR(rows[r].bars[c], expected[r].bars[c], 1e-9) << c;
        }
    }
    // Whole minutes, 1 × 60 + 30, with the 45 seconds dropped. A time of only two parts gives no
    // value.
    EXPECT_EQ(analysis_rules::minutesOf(Json("1:30:45")), 90);
    EXPECT_EQ(analysis_rules::minutesOf(Json("1:30")), std::nullopt);
}

TEST(MarkDistributionTest, OneLabelledPointPerBand) {
    // A band without a count still gets its point, at 0, and one without an upper mark gets an
    // empty label, so the points keep the order and number of the bands.
    const std::vector<MarksDistributionModel> buckets{
        {"20", "12"}, {"40", std::nullopt}, {std::nullopt, "3.5"}};
    EXPECT_EQ(
        analysis_rules::distributionPoints(buckets),
        (std::vector<analysis_rules::DistributionPoint>{{u"20"_qs, 12}, {u"40"_qs, 0}, {QString(), 3.5}}));
}

// A helper scored on a hand-made paper: two sections, the translation covering what `translated`
// says.
std::shared_ptr<TestHelper> summaryHelper(bool fullTranslation) {
    // Maths gets 1 and 2 correct and 3 unattempted, English 4 wrong and 5 correct. Each call makes
    // a new question object, so the original and the translated lists share ids but not objects.
    auto question = [](const char* id) {
        auto details = std::make_shared<QuestionDetails>();
        details->questionId = id;
        return TestHelper::Question(details);
    };
    auto helper = std::make_shared<TestHelper>();
    TestHelper::SectionQuestions first;
    first.sectionTitle = "Maths";
    first.correct = {question("1"), question("2")};
    first.unattempted = {question("3")};
    first.correctTranslated = {question("1"), question("2")};
    // Question 3 is the one whose translation can be missing; it alone decides whether the
    // unattempted and the full lists are covered.
    first.unattemptedTranslated =
        fullTranslation ? TestHelper::Questions{question("3")} : TestHelper::Questions{};
    TestHelper::SectionQuestions second;
    second.sectionTitle = "English";
    second.wrong = {question("4")};
    second.correct = {question("5")};
    second.wrongTranslated = {question("4")};
    second.correctTranslated = {question("5")};
    helper->sectionQuestions = {first, second};
    return helper;
}

// Writes each section as its title and its ids, such as "Maths:1,2". A section with no questions
// still appears, as "Maths:", so a comparison also shows that empty sections are kept.
QStringList idsOf(const SectionQuestionsList& map) {
    QStringList out;
    for (const auto& [title, questions] : map) {
        QStringList ids;
        for (const auto& q : questions) ids << QString::fromStdString(q->questionId);
        out << QString::fromStdString(title) + u":"_qs + ids.join(u',');
    }
    return out;
}

TEST(AnswerSummaryTest, TheMapsOfEachFilterAndTheTranslationRule) {
    const auto helper = summaryHelper(false);
    struct Case {
        QString filter;
        QStringList primary;
        bool translation;
    };
    // The translation is offered when it covers each question of the filter. Maths has no wrong
    // question in either language, which counts as covered, while Unattempted and All both include
    // 3. All lists the correct ones before the wrong ones, so English reads 5, 4.
    const std::vector<Case> cases{
        {u"Correct"_qs, {u"Maths:1,2"_qs, u"English:5"_qs}, true},
        {u"Incorrect"_qs, {u"Maths:"_qs, u"English:4"_qs}, true},
        {u"Unattempted"_qs, {u"Maths:3"_qs, u"English:"_qs}, false},  // the translation lacks 3
        {u"All"_qs, {u"Maths:1,2,3"_qs, u"English:5,4"_qs}, false},
    };
    for (const Case& c : cases) {
        const auto maps = answer_summary::mapsFor(*helper, c.filter);
        EXPECT_EQ(idsOf(maps.primary), c.primary) << c.filter.toStdString();
        EXPECT_EQ(answer_summary::offersTranslation(maps), c.translation) << c.filter.toStdString();
    }

    AnswerSummary summary({helper, nullptr, nullptr, "511", "77"});
    ASSERT_TRUE(summary.translationOffered());
    // Turned on under the first filter, where it is offered, then carried into one where it is
    // not. The summary goes on showing the translated map, which lacks 3, so both sections are
    // empty and there is no list.
    summary.toggleTranslation();
    summary.setFilter(u"Unattempted"_qs);
    EXPECT_TRUE(summary.isTranslated()) << "kept across a switch";
    EXPECT_FALSE(summary.translationOffered());
    EXPECT_EQ(idsOf(summary.selectedAnswerSummary()), (QStringList{u"Maths:"_qs, u"English:"_qs}));
    EXPECT_EQ(summary.list(), nullptr);
    EXPECT_NE(summary.findChild<QWidget*>(u"answerSummaryNoData"_qs), nullptr);
    summary.setFilter(u"Incorrect"_qs);
    EXPECT_TRUE(summary.translationOffered());
    EXPECT_EQ(idsOf(summary.selectedAnswerSummary()), (QStringList{u"Maths:"_qs, u"English:4"_qs}));
    ASSERT_NE(summary.list(), nullptr);
    EXPECT_EQ(summary.cardCount(), 1) << "only the section with questions";
}

// The page on the sandbox's analysis fixtures.
class OnePageTest : public ResultScreensTest {
protected:
    // Builds what the page is opened with. With `sections` false the overview's section list stays
    // empty, for the page that says there are none; otherwise two default entries give two
    // SectionWiseStats.
    std::shared_ptr<TabbedResult> result(const std::string& testId, std::size_t scorers,
                                         bool sections = true) {
        auto made = std::make_shared<TabbedResult>();
        made->testId = testId;
        made->testSeriesId = "77";
        made->test = {{"id", testId}, {"title", "Mock Test 1"}, {"show_solutions", "1"}};
        auto helper = summaryHelper(true);
        helper->overview.score = 3.5;
        helper->overview.total = 16;
        helper->overview.correct = 3;
        helper->overview.incorrect = 1;
        if (sections) helper->overview.sectionOverviewEntityList.resize(2);
        made->helper = helper;
        for (std::size_t i = 0; i < scorers; ++i) {
            TopScorersModel scorer;
            scorer.name = Json("Scorer " + std::to_string(i));
            made->topScorers.push_back(scorer);
        }
        return made;
    }
    NewTestResult* open(std::shared_ptr<const TabbedResult> made) {
        auto* page = new NewTestResult(std::move(made), std::make_shared<TestResultBloc>(network));
        (void)nav.push(page, u"NewTestResult"_qs);
        // Ends as soon as the page has any section, which may be before the analysis has arrived;
        // tests that need its cards wait for them on their own.
        EXPECT_TRUE(testing_support::waitUntil([&] { return !page->sectionNames().isEmpty(); }, 10s));
        return page;
    }
};

TEST_F(OnePageTest, TheSectionsOfThePageFollowTheAnalysisTheScorersAndTheTest) {
    const QStringList head{u"QuestionStats"_qs, u"TimeStats"_qs};
    const QStringList cards{u"MarkDistribution"_qs, u"RankPredictor"_qs, u"CompareWithToppers"_qs};
    // An analysis with one block that does not read: the page with the other two cards.
    const auto without = [&](const QString& card) {
        // An empty name removes nothing, so without(QString()) expects all three cards.
        QStringList others = cards;
        others.removeAll(card);
        return head + QStringList{u"sectionHeading"_qs, u"SectionWiseStats"_qs, u"SectionWiseStats"_qs} +
               others + QStringList{u"AnswerSummary"_qs};
    };
    struct Case {
        const char* what;
        std::string testId;
        std::size_t scorers;
        bool sections;
        const char* record;  // the sandbox's test whose "show_solutions" the page gets
        QStringList expected;
    };
    // The test id picks the analysis the sandbox sends, the record id picks the switch. With the
    // switch absent the answer summary is still expected; with the hidden one of 518 it is not.
    const std::vector<Case> cases{
        {"analysis, four scorers", "511", 4, true, "511",
         head +
             QStringList{u"topScorerCard"_qs, u"sectionHeading"_qs, u"SectionWiseStats"_qs,
                         u"SectionWiseStats"_qs} +
             cards + QStringList{u"AnswerSummary"_qs}},
        {"no analysis, no scorers, no sections, the switch absent", "520", 0, false, "519",
         head + QStringList{u"sectionHeading"_qs, u"noSections"_qs, u"AnswerSummary"_qs}},
        {"solutions hidden", "512", 0, true, "518",
         head + QStringList{u"sectionHeading"_qs, u"SectionWiseStats"_qs, u"SectionWiseStats"_qs} + cards},
        {"an analysis titled with a number, which nothing shows", "513", 0, true, "511", without(QString())},
        {"a rank table with a rank in words", "516", 0, true, "511", without(u"RankPredictor"_qs)},
        {"a comparison without the topper", "517", 0, true, "511", without(u"CompareWithToppers"_qs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto made = result(c.testId, c.scorers, c.sections);
        // The switch is taken from the sandbox's answer and not typed in here, so the page gets it
        // in the form the host sends.
        const std::optional<Json> record = testing_support::await(
            network.getTestTitleById({{"start", "-1"}, {"id", c.record}, {"userid", "42"}}));
        ASSERT_TRUE(record);
        // result() has already put in a "1", so for a record without the switch it has to be
        // erased; otherwise the case would test a switch that is on.
        if (const auto switchOn = record->find("show_solutions"); switchOn != record->end())
            made->test["show_solutions"] = *switchOn;
        else
            made->test.erase("show_solutions");
        NewTestResult* page = open(made);
        // Waits for the full list in its exact order. The page can pass through other lists while
        // the analysis loads, so a single look would not do.
        ASSERT_TRUE(testing_support::waitUntil([&] { return page->sectionNames() == c.expected; }, 10s))
            << page->sectionNames().join(u' ').toStdString();
        (void)nav.replaceAll(new QWidget, u"Home"_qs);
        testing_support::spin(10ms);
    }
}

TEST_F(OnePageTest, FourScorersShowThreeAndSeeMoreOpensAllFour) {
    NewTestResult* page = open(result("511", 4));
    auto* card = page->findChild<QWidget*>(u"topScorerCard"_qs);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<TopScorers*>()->cardCount(), 3);
    card->findChild<QAbstractButton*>(u"See More"_qs)->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TopScorers"_qs; }, 5s));
    EXPECT_EQ(qobject_cast<TopScorers*>(nav.topRoute())->cardCount(), 4);
}

TEST_F(OnePageTest, AShuffledRankTableAndAFailedAnalysisWithRetry) {
    NewTestResult* page = open(result("512", 0));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return page->findChild<RankPredictor*>() != nullptr; }, 10s));
    RankPredictor* rank = page->findChild<RankPredictor*>();
    EXPECT_DOUBLE_EQ(rank->ruler()->maximum(), 100);
    EXPECT_EQ(rank->rankText(), u"Rank 1"_qs) << "16 is the greatest marks not above 50";
    // Between two rows the lower one holds, so 9.5 takes the rank of the greatest marks up to it.
    rank->ruler()->setValue(9.5);
    EXPECT_EQ(rank->rankText(), u"Rank 40"_qs);

    (void)nav.replaceAll(new QWidget, u"Home"_qs);
    NewTestResult* failed = open(result("514", 0));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return failed->findChild<LoadFailureView*>() != nullptr; }, 10s));
    // Counted after the failure shows, so the first ask is already in it and the check at the end
    // sees the retry's request alone.
    const std::size_t before = server.requests().size();
    server.addRoute({"GET",
                     "Test_Series/get_test_analysis_url",
                     {{"test_id", "514"}},
                     sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", ""}})});
    failed->retry();
    // Both conditions are needed: an empty list has no failure in it either, so without the first
    // the wait could end while the page has nothing to show.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return !failed->sectionNames().isEmpty() &&
                   !failed->sectionNames().contains(u"analysisFailure"_qs);
        },
        10s));
    EXPECT_EQ(server.requests().size(), before + 1) << "asked once more, not per paint";
}

// The answer summary's cards on a page of the navigator, with bookmarks enabled and the app's
// saved-question machine at the root.
class AnswerSummaryCardsTest : public ResultScreensTest {
protected:
    void SetUp() override {
        ResultScreensTest::SetUp();
        // Bookmarks are switched on before a card is built. FlavorConfig is a shared instance, so
        // TearDown undoes these changes for the tests that follow.
        auto config = std::make_shared<ConfigurationModel>();
        config->test.ENABLE_TEST_BOOKMARK = "1";
        FlavorConfig::instance().remoteAppConfig = config;
        FlavorConfig::instance().savedQuestionsList.clear();
        providers.provideValue<SavedQuestionsBloc>(saved);
    }
    void TearDown() override {
        FlavorConfig::instance().savedQuestionsList.clear();
        FlavorConfig::instance().remoteAppConfig = nullptr;
        ResultScreensTest::TearDown();
    }
    AnswerSummary* open(const char* showSolutions) {
        AnswerSummary::Params params{summaryHelper(true), nullptr, nullptr, "511", "77"};
        params.test = {{"id", "511"}, {"test_series_id", "77"}, {"show_solutions", showSolutions}};
        auto* summary = push(new AnswerSummary(std::move(params)), u"Answers"_qs);
        // Three cards are expected because the summary starts on the correct answers: 1 and 2 of
        // Maths and 5 of English.
        EXPECT_TRUE(testing_support::waitUntil([&] { return summary->liveCards().size() == 3; }, 10s));
        return summary;
    }
    // Gives one entry for each live card, so the position tells which question is marked: the
    // middle one is question 2.
    static QStringList savedMarks(const AnswerSummary& summary) {
        QStringList marks;
        for (SolutionQuestionCard* card : summary.liveCards())
            marks << (card->bookmark()->showsSaved() ? u"saved"_qs : u"-"_qs);
        return marks;
    }

    std::shared_ptr<SavedQuestionsBloc> saved = std::make_shared<SavedQuestionsBloc>(&network);
};

TEST_F(AnswerSummaryCardsTest, TheBookmarksFollowTheSavedQuestionsWithoutMakingTheCardsAgain) {
    AnswerSummary* summary = open("1");
    ASSERT_EQ(savedMarks(*summary), (QStringList{u"-"_qs, u"-"_qs, u"-"_qs}));
    // The count of rows made and the address of the second card's question view are kept from
    // before the change; both must be the same afterwards, or the cards were built again.
    const int made = summary->list()->rowsCreated();
    const auto* questionView = summary->liveCards()[1]->findChild<TestHtmlWidgetSelector*>();

    // Question 2 saved elsewhere (a full solution's bookmark): its toggle refreshes the machine.
    auto two = std::make_shared<QuestionDetails>();
    two->questionId = "2";
    // The event comes after the list is changed, so that question 2 is already in it when the bloc
    // handles the refresh.
    FlavorConfig::instance().savedQuestionsList = {two};
    saved->add(RefreshSavedQuestionsEvent{});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return savedMarks(*summary) == QStringList{u"-"_qs, u"saved"_qs, u"-"_qs};
        },
        10s))
        << savedMarks(*summary).join(u' ').toStdString();
    EXPECT_EQ(summary->list()->rowsCreated(), made) << "no card is made again";
    EXPECT_EQ(summary->liveCards()[1]->findChild<TestHtmlWidgetSelector*>(), questionView);

    // The server keeps none: the next load clears the mark.
    server.addRoute(
        {"GET",
         "Test_Series/getSavedQuestions",
         {},
         sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}})});
    // This event makes the bloc ask the host, whose empty list replaces the one set by hand.
    saved->add(LoadSavedQuestionsEvent{});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return savedMarks(*summary) == QStringList{u"-"_qs, u"-"_qs, u"-"_qs};
        },
        10s));
}

TEST_F(AnswerSummaryCardsTest, ACardShowsItsOutcomeAndSectionAndOpensItsSectionsSolutions) {
    EXPECT_EQ(SolutionQuestionCard::outcomeMark(AnswerSummaryType::correct), u"\u2714"_qs);
    EXPECT_EQ(SolutionQuestionCard::outcomeMark(AnswerSummaryType::incorrect), u"\u2716"_qs);
    EXPECT_EQ(SolutionQuestionCard::outcomeMark(AnswerSummaryType::unattempted), u"\u2212"_qs);
    EXPECT_EQ(SolutionQuestionCard::outcomeMark(AnswerSummaryType::all), u"\u2212"_qs);

    AnswerSummary* summary = open("1");
    picture(summary, u"answer-summary-cards"_qs);
    const std::vector<SolutionQuestionCard*> cards = summary->liveCards();
    QStringList sections;
    for (SolutionQuestionCard* card : cards)
        sections << card->findChild<QLabel*>(u"sectionTitle"_qs)->toolTip();
    EXPECT_EQ(sections, (QStringList{u"Maths"_qs, u"Maths"_qs, u"English"_qs}));
    // The second card is the second question of its section: the full solution pages through
    // the section from there.
    auto* seeFull =
        cards[1]->findChild<QAbstractButton*>(QString::fromLatin1(SolutionQuestionCard::kSeeFullSolution));
    ASSERT_NE(seeFull, nullptr);
    seeFull->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"ShowSolution"_qs; }, 10s));
    auto* solution = qobject_cast<ShowSolution*>(nav.topRoute());
    ASSERT_NE(solution, nullptr);
    // Two pages, not three: question 3 of Maths is unattempted, so the section's correct answers
    // are 1 and 2. Indexes start at 0, so 1 is question 2, the card that was tapped.
    EXPECT_EQ(solution->pageCount(), 2);
    EXPECT_EQ(solution->currentIndex(), 1);
    (void)nav.pop();
    testing_support::spin(20ms);

    AnswerSummary* hidden = open("0");
    for (SolutionQuestionCard* card : hidden->liveCards())
        EXPECT_EQ(
            card->findChild<QAbstractButton*>(QString::fromLatin1(SolutionQuestionCard::kSeeFullSolution)),
            nullptr)
            << "a test that hides its solutions";
}

}  // namespace
}  // namespace app::one_page_analysis_test
