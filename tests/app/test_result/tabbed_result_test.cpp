/*
 * Checks the tabbed result, from the requests that assemble it to its tabs, charts and full
 * solution pages. Opened by test id alone, the screen fetches the attempt, works out the score,
 * asks for the rank with that score and then shows either its tabs, a failure view or the no-data
 * view. The tabs run Overview, Correct, Incorrect, Unattempted and, when switched on, Top Scorers,
 * and the tests address them by that index. Other cases build a tab, card or page directly from
 * made-up data, without the server.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "app/helpers/asset_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/test_result/answers_summary_tab.h"
#include "app/screens/test_result/question_attempt_column_graph.h"
#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/scorer_card.h"
#include "app/screens/test_result/section_stats_card.h"
#include "app/screens/test_result/semi_doughnut_chart.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_result/test_overview_tab.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_result/time_stats_card.h"
#include "app/screens/test_result/top_scorers.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "platform/embedder/chart_view.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/app/test_result/result_screens_fixture.h"
#include "tools/sandbox/route.h"

namespace app::result_screens_test {
namespace {

class TabbedResultTest : public ResultScreensTest {
protected:
    // With no result in the route, the screen has to load everything by its test id. The cast
    // confirms that the route leads to the tabbed screen.
    TestResult* openByName(const std::string& testId) {
        auto* screen = qobject_cast<TestResult*>(
            screenFor(TestResultRoute{.result = nullptr, .testId = testId, .testSeriesId = "77"}));
        EXPECT_NE(screen, nullptr);
        return push(screen, u"TestResult"_qs);
    }
    // True once the load has ended in tabs or in a failure. The no-data view does not count, so a
    // test expecting it must wait for that view itself.
    static bool settled(TestResult* screen) {
        return screen->tabs() != nullptr || screen->pane()->findChild<LoadFailureView*>() != nullptr;
    }
    // Needs a screen that already has its tabs, so wait for settled and check tabs() first.
    static QWidget* page(TestResult* screen, int index) { return screen->tabs()->pages()->widget(index); }
    // The page of that tab as the screen made it (the tab layout may hold it in a frame).
    template <typename Page>
    static Page* pageAs(TestResult* screen, int index) {
        // Tries the page itself, then looks inside its frame. An index without a page, or a page
        // of another type, gives null.
        QWidget* shown = page(screen, index);
        if (auto* own = qobject_cast<Page*>(shown)) return own;
        return shown ? shown->findChild<Page*>() : nullptr;
    }
};

TEST_F(TabbedResultTest, OpenedByNameItAssemblesTheWholeResultFromTheServer) {
    // Has to come before the screen is opened; it is what adds the fifth tab.
    configure("1");
    TestResult* screen = openByName("511");
    ASSERT_TRUE(testing_support::waitUntil([&] { return settled(screen); }, 15s));
    ASSERT_NE(screen->tabs(), nullptr);
    EXPECT_EQ(screen->tabLabels(),
              (QStringList{"Overview", "Correct", "Incorrect", "Unattempted", "Top Scorers"}));

    // The accuracy of 66.7 is 2 right out of 3 answered, so the unattempted question does not
    // lower it.
    auto* overview = pageAs<TestOverviewTab>(screen, 0);
    ASSERT_NE(overview, nullptr);
    // 901 and 904 right (2 marks each), 902 wrong (−0.5), 903 left: 3.5 of 16.
    EXPECT_EQ(overview->rowTexts(),
              (QStringList{"Your Score : 3.5 / 16.0", "Rank : 4 / 120", "Percentile : 97.5", "Correct : 2",
                           "Incorrect : 1", "Unattempted : 1", "Accuracy : 66.7 %"}));
    // Each row's badge holds the app's icon for it, not the tile that names a missing picture.
    for (const QString& key : {u"score"_qs, u"rank"_qs, u"percentile"_qs, u"correct"_qs, u"incorrect"_qs,
                               u"unattempted"_qs, u"accuracy"_qs}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(AssetHelper::isShipped(TestOverviewTab::statPicture(key)));
        auto* row = overview->findChild<QWidget*>(u"stat_"_qs + key);
        ASSERT_NE(row, nullptr);
        auto* badge = row->findChild<QLabel*>(u"statIcon"_qs);
        ASSERT_NE(badge, nullptr);
        ASSERT_FALSE(badge->pixmap().isNull());
        // Compared as images because QPixmap has no comparison by content. The expected picture is
        // asked for at 20 by 20, the badge's size, as another size would never be equal.
        EXPECT_EQ(badge->pixmap().toImage(),
                  AssetHelper::pixmap(TestOverviewTab::statPicture(key), {20, 20}).toImage());
    }
    EXPECT_EQ(screen->title(), u"Mock Test 1 (result)"_qs) << "the test's title in the app bar";
    EXPECT_EQ(overview->solutionButtons(), (QStringList{"View Video", "View PDF"}));
    EXPECT_EQ(overview->findChildren<SectionStatsCard*>().size(), 2);
    // The rank request carries the score as marks, so the score of 3.5 must be worked out before
    // the request goes out.
    const auto rank = server.requests();
    bool rankAsked = false;
    for (const auto& request : rank)
        if (request.path == "/get/get_test_rankv2") {
            rankAsked = true;
            EXPECT_EQ(request.queryValue("marks"), "3.5");
            EXPECT_EQ(request.queryValue("test_series_id"), "77");
        }
    EXPECT_TRUE(rankAsked);
    // Index 4 exists because top scorers were switched on above.
    auto* scorers = pageAs<TopScorers>(screen, 4);
    ASSERT_NE(scorers, nullptr);
    EXPECT_EQ(scorers->cardCount(), 4);
    picture(screen, u"tabbed-overview"_qs);

    // Selects Incorrect, so that the picture below shows that tab and not the overview.
    screen->tabs()->controller()->setIndex(2);
    auto* incorrect = pageAs<AnswersSummaryTab>(screen, 2);
    ASSERT_NE(incorrect, nullptr);
    ASSERT_EQ(incorrect->tileCount(), 1) << "only the section with a wrong answer";
    // The question rows appear once the section is open; the spin gives them time to be built
    // before the picture is taken.
    incorrect->setExpanded(0, true);
    testing_support::spin(50ms);
    picture(screen, u"tabbed-answers"_qs);
    // Both indexes count from 0: the first section's first question.
    incorrect->openSolution(0, 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"ShowSolution"_qs; }, 5s));
    auto* solution = qobject_cast<ShowSolution*>(nav.topRoute());
    ASSERT_NE(solution, nullptr);
    // "1,3" is the key and 1 was chosen: 1 and 3 green, 2 and 4 grey.
    QWidget* shown = solution->page(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findChild<QWidget*>(u"option_1"_qs)->property("borderColor"),
              QColor(0x4C, 0xB1, 0x4B).name());
    // The border's width also tells the options apart: 2 for one in the key, 1 for one that is
    // not. Choosing just part of the key counts as incorrect, which is why this question is in
    // this tab.
    EXPECT_EQ(shown->findChild<QWidget*>(u"option_2"_qs)->property("borderWidth"), 1);
    EXPECT_EQ(shown->findChild<QWidget*>(u"option_3"_qs)->property("borderWidth"), 2);
    EXPECT_EQ(solution->prevButton(), nullptr) << "a section of one question has no pager";
    picture(solution, u"full-solution"_qs);
}

TEST_F(TabbedResultTest, AFailedOrUnreadableRankReplyShowsTheFailureViewAndRetryLoadsAgain) {
    // A rank reply without its rank record.
    server.addRoute("GET", "get/get_test_rankv2", SandboxResponse::json({{"status", 200}, {"message", 1}}));
    // The broken rank route is already in place, so the first load is bound to meet it.
    TestResult* screen = openByName("512");
    ASSERT_TRUE(testing_support::waitUntil([&] { return settled(screen); }, 15s));
    EXPECT_EQ(screen->tabs(), nullptr) << "never a half-filled overview";
    auto* failure = screen->pane()->findChild<LoadFailureView*>();
    ASSERT_NE(failure, nullptr);

    // The good route must be added before retry is clicked, or the second load would fail like the
    // first.
    server.addRoute(
        "GET", "get/get_test_rankv2",
        SandboxResponse::json({{"status", 200}, {"message", 1}, {"data", {{"rank", 9}, {"total", 10}}}}));
    failure->retryButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs() != nullptr; }, 15s));
    // The fixture's configuration leaves the top scorers switch unset, so the tabs end with
    // Unattempted at index 3.
    EXPECT_EQ(screen->tabLabels().size(), 4) << "top scorers are off";
    auto* overview = pageAs<TestOverviewTab>(screen, 0);
    ASSERT_NE(overview, nullptr);
    // Rank 9 of 10 can only come from the second reply, so the retry did ask again.
    EXPECT_TRUE(overview->rowTexts().contains(u"Rank : 9 / 10"_qs));
    auto* unattempted = pageAs<AnswersSummaryTab>(screen, 3);
    ASSERT_NE(unattempted, nullptr);
    EXPECT_EQ(unattempted->tileCount(), 1);
}

TEST_F(TabbedResultTest, AResultWithoutPapersShowsNoDataFound) {
    // Over the fixture's route of the same test.
    sandbox::Route empty;
    empty.method = "GET";
    empty.path = "Test_Series/test_attempt_with_urls";
    // The route answers for test 511 alone; attempts of other tests still come from the fixtures.
    empty.match = {{"test_id", "511"}};
    // The attempt itself is whole and the status is a success, but both question addresses are
    // empty. That leaves nothing to show, which is a different end from a failed load and gets its
    // own view.
    empty.response =
        SandboxResponse::json({{"status", 200},
                               {"msg", "ok"},
                               {"data",
                                {{"test_attempt", Json::parse(R"({"id":"1","test_id":"9","user_id":"42",
                                              "is_completed":"1","is_attempted":"1","answer":"","answer_url":"",
                                              "time_remaining":"0","marks":"0","started_on":"2026-01-01 10:00:00",
                                              "updated_on":"2026-01-01 10:00:00","is_revaluated":"0","deleted":"0",
                                              "updated_marks":"0"})")},
                                 {"questions", ""},
                                 {"questions2", ""}}},
                               {"message", "ok"}});
    server.addRoute(std::move(empty));
    TestResult* screen = openByName("511");
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return screen->pane()->findChild<NoData*>() != nullptr; }, 15s));
    EXPECT_EQ(screen->pane()->findChild<NoData*>()->message(), QString::fromLatin1(TestResult::kNoData));
}

TEST_F(TabbedResultTest, TopScorersShowAtMostTheLimitAndSayWhenThereAreNone) {
    std::vector<TopScorersModel> five;
    for (int i = 1; i <= 5; ++i)
        five.push_back(TopScorersModel::fromJson({{"name", "S"}, {"marks", "9"}, {"rank", i}}));
    // The limit is an upper bound: 3 cuts five scorers to three, 10 leaves all five, and without a
    // limit these five all show.
    EXPECT_EQ(TopScorers(five, 3).cardCount(), 3);
    EXPECT_EQ(TopScorers(five, 10).cardCount(), 5);
    EXPECT_EQ(TopScorers(five).cardCount(), 5);
    const TopScorers none({});
    EXPECT_EQ(none.cardCount(), 0);
    ASSERT_NE(none.findChild<NoData*>(), nullptr);
    EXPECT_EQ(none.findChild<NoData*>()->message(), u"No data found"_qs);
    // An absent name or marks shows the empty text.
    const ScorerCard card(TopScorersModel::fromJson({{"rank", 2}}));
    EXPECT_EQ(card.rankText(), u"2"_qs);
    EXPECT_EQ(card.nameText(), QString());
    EXPECT_EQ(card.marksText(), QString());
}

TEST_F(TabbedResultTest, TheFullSolutionOpensOnItsQuestionAndPagesBothWays) {
    TestAnswerSection::Questions questions;
    for (int n = 1; n <= 4; ++n)
        questions.push_back(std::make_shared<const QuestionDetails>(
            papers_test::question("q" + std::to_string(n), "1", {2})->copyWith(std::nullopt, n)));
    // The solution rows are an empty vector and not a null pointer, so the view can look a
    // question up and find nothing.
    SolutionSet solutions{std::make_shared<const std::vector<TestQuestionSolution>>(), "t1", "ts1"};
    // The start index counts from 0, so 2 opens the third of the four questions.
    auto* view =
        push(new ShowSolution(questions, 2, AnswerSummaryType::incorrect, solutions), u"ShowSolution"_qs);
    EXPECT_EQ(view->currentIndex(), 2);
    EXPECT_NE(view->page(2), nullptr);
    EXPECT_EQ(view->page(0), nullptr) << "pages are built when first shown";
    // Two clicks go from 2 to 0. The third, further down, has nowhere to go and must leave the
    // index alone.
    view->prevButton()->click();
    view->prevButton()->click();
    EXPECT_EQ(view->currentIndex(), 0);
    view->prevButton()->click();
    EXPECT_EQ(view->currentIndex(), 0) << "nothing before the first";
    view->nextButton()->click();
    EXPECT_EQ(view->currentIndex(), 1);
    // Waits out the page turn with 50 ms to spare, so that page 1 is in place before its contents
    // are counted.
    testing_support::spin(std::chrono::milliseconds(ShowSolution::kPageMs + 50));
    // Without a solution row the page holds the question and its options only.
    EXPECT_EQ(view->page(1)->findChildren<TestHtmlWidgetSelector*>().size(), 1 + 4);

    // With a single question the pager is not made at all, so both buttons are null, not merely
    // disabled.
    auto* single =
        push(new ShowSolution({questions[0]}, 0, AnswerSummaryType::correct, solutions), u"ShowSolution"_qs);
    EXPECT_EQ(single->prevButton(), nullptr);
    EXPECT_EQ(single->nextButton(), nullptr);
}

TEST_F(TabbedResultTest, AnOutcomeWithOnlyEmptySectionsShowsAnEmptyPage) {
    // The sections are there but hold no questions. A section without questions gets no tile, so
    // the list has no rows either.
    SectionQuestionsList sections{{"A", {}}, {"B", {}}};
    const AnswersSummaryTab tab(sections, AnswerSummaryType::correct, {});
    EXPECT_EQ(tab.tileCount(), 0);
    EXPECT_EQ(tab.list()->itemCount(), 0);
}

TEST_F(TabbedResultTest, ALongAnswersTabMakesRowsOnlyForWhatIsOnScreen) {
    TestAnswerSection::Questions questions;
    for (int n = 1; n <= 200; ++n)
        questions.push_back(std::make_shared<const QuestionDetails>(
            papers_test::question("q" + std::to_string(n), "1", {})->copyWith(std::nullopt, n)));
    auto* tab =
        push(new AnswersSummaryTab({{"Long", questions}}, AnswerSummaryType::unattempted, {}), u"Answers"_qs);
    EXPECT_FALSE(tab->usesWebView());
    // Until the section is opened its questions take no rows; opening it is what puts the long
    // list to the test.
    tab->setExpanded(0, true);
    testing_support::spin(100ms);
    // 201 is one row for the section's heading and 200 for its questions.
    EXPECT_EQ(tab->list()->itemCount(), 201);
    // The list counts every row but keeps widgets for a few. Making all 200 questions at once
    // would fail both this check and the next.
    EXPECT_LT(tab->list()->liveRows(), 40);
    EXPECT_LT(tab->findChildren<TestHtmlWidgetSelector*>().size(), 40);
}

// A suite of its own, so that CTest runs it in a process of its own: the charts module stays
// loaded once a chart was drawn, which every other case of the tabbed result does.
class TabbedResultChartsModuleTest : public TabbedResultTest {};

TEST_F(TabbedResultChartsModuleTest, OpeningResultsWithoutAChartDoesNotLoadTheChartsModule) {
    // Alone in its process the module must not be loaded; beside other cases it may be.
    if (platform::ChartView::isModuleLoaded() && testing::UnitTest::GetInstance()->test_to_run_count() > 1)
        GTEST_SKIP() << "another test of this run drew a chart first";
    SectionQuestionsList sections{{"A", {papers_test::question("q1", "1", {1})}}};
    auto* tab = push(new AnswersSummaryTab(sections, AnswerSummaryType::correct, {}), u"Answers"_qs);
    // Opened so that the question rows are really built, which shows that they do not load the
    // charts module either.
    tab->setExpanded(0, true);
    testing_support::spin(50ms);
    // Has to be checked before the graph below is built, since its constructor loads the module.
    EXPECT_FALSE(platform::ChartView::isModuleLoaded());
    // The first chart loads it, and the chart holds the data it was given.
    OverviewEntity overview;
    overview.correct = 4;
    overview.incorrect = 2;
    const QuestionAttemptColumnGraph graph(overview);
    EXPECT_TRUE(platform::ChartView::isModuleLoaded());
    ASSERT_NE(graph.chart()->chartView(), nullptr) << "the module is built beside the tests";
    ASSERT_EQ(graph.data().size(), 3u);
    EXPECT_EQ(graph.data()[0].label, u"Correct"_qs);
    // Entry 1 is the incorrect count, 2, after the correct count in entry 0.
    EXPECT_DOUBLE_EQ(graph.data()[1].value, 2);
    EXPECT_EQ(graph.chart()->spec().setName, u"No of Questions"_qs);
}

TEST_F(TabbedResultTest, TheTimeChartIsTheUpperHalfWithItsGridOfTimes) {
    OverviewEntity overview;
    overview.correct = 3;
    overview.incorrect = 1;
    overview.unattempted = 2;
    // Only the correct and total times are set; the times of incorrect and unattempted questions
    // stay at zero for the grid check at the end.
    overview.correctAnswerTimeConsumed = 65;
    overview.totalTimeConsumed = 3605;
    const SemiDoughnutChart card(overview);
    const platform::ChartSpec& spec = card.timeStats()->chart()->spec();
    // From -90 to 90 degrees is a span of 180, half a ring.
    EXPECT_DOUBLE_EQ(spec.startAngle, -90);
    EXPECT_DOUBLE_EQ(spec.endAngle, 90);
    EXPECT_DOUBLE_EQ(spec.holeSize, 0.7);
    EXPECT_EQ(spec.tooltip, platform::ChartSpec::Tooltip::onHover);
    ASSERT_EQ(spec.points.size(), 3u);
    // The chart plots counts, not times: its third point is the 2 unattempted questions.
    EXPECT_EQ(spec.points[2].text, u"2"_qs);
    QStringList values;
    for (const QLabel* label : card.findChildren<QLabel*>(u"value"_qs)) values << label->text();
    // The total comes first, then correct, incorrect and unattempted. 3605 seconds is 1 hour, 0
    // minutes and 5 seconds; 65 seconds has no hours part and reads 01:05; zero is written as
    // plain 0.
    EXPECT_EQ(values, (QStringList{"01:00:05 sec", "01:05 sec", "0 sec", "0 sec"}));
}

// A finished test's dialog leads to the tabbed result of that test when the configuration asks
// for it.
TEST_F(TabbedResultTest, TheResultDialogOpensTheTabbedResult) {
    ViewResultDialogBox::Params params;
    params.testId = "511";
    params.testSeriesId = "77";
    params.testSubjectId = "-1";
    params.testTitleData = {{"id", "511"}, {"show_result", "1"}, {"title", "Weekly Mock 3"}};
    // Built from the server's own address, so the solutions come from the sandbox as well.
    params.questionsUrl = server.baseUrl() + "files/test_results/solutions_511.json";
    params.afterSubmission = true;
    // Starts from the stored configuration, which the fixture's SetUp has put there, so the
    // pointer is not null and the other switches keep their values.
    ConfigurationModel config = *LocalRepo::getConfiguration();
    config.test.TEST_RESULT_NEW_UPDATED_UI = "0";  // the tabbed screen
    LocalRepo::setConfiguration(config);
    FlavorConfig::instance().remoteAppConfig = nullptr;
    ViewResultDialogBox::open(&nav, std::move(params));
    // Lets the dialog become the top route before its button is looked up there.
    testing_support::spin(50ms);
    auto* view = nav.topRoute()->findChild<QAbstractButton*>(u"VIEW RESULT"_qs);
    ASSERT_NE(view, nullptr);
    picture(nav.topRoute(), u"result-dialog"_qs);
    view->click();
    // The route's name is awaited first, because until the click has been handled the top route is
    // still the dialog and the cast below would give null.
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestResult"_qs; }, 5s));
    auto* screen = qobject_cast<TestResult*>(nav.topRoute());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs() != nullptr; }, 15s));
    EXPECT_EQ(screen->tabLabels().size(), 4);
    // The title comes from the data handed to the dialog; the same test opened by its id alone
    // takes its title from the server.
    EXPECT_EQ(screen->title(), u"Weekly Mock 3"_qs) << "the test's title in the app bar";
}

}  // namespace
}  // namespace app::result_screens_test
