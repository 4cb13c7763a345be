#include <QPointer>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/models/quiz_series_data.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/quiz/quiz_series.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/screens/test_series/test_title.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "tests/app/quiz/quiz_pictures.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/test_catalogue/catalogue_fixture.h"

namespace quiz_series_test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxResponse;
using Json = nlohmann::ordered_json;

// A quiz series as the server lists it.
Json series(const std::string& id) {
    return {{"id", id},
            {"title", "Quiz Series " + id},
            {"testseries_slug", "quiz-" + id},
            {"exam", "1"},
            {"examname", "SSC"},
            {"logo", ""},
            {"price", "0"},
            {"offer_price", "0"},
            {"feature_1", ""},
            {"feature_2", ""},
            {"feature_3", ""},
            {"totaltesttitle", "1"},
            {"is_paid", "0"},
            {"freetest", "1"},
            {"paidtest", "0"},
            {"totaltestpdf", "0"},
            {"freetestpdf", "0"},
            {"paidtestpdf", "0"},
            {"offline_test", "0"},
            {"validity", "365"},
            {"price_kicker", ""},
            {"bharat_emi_price", ""}};
}

// `count` series numbered from `first`.
Json page(int first, int count) {
    Json data = Json::array();
    for (int i = 0; i < count; ++i) data.push_back(series(std::to_string(first + i)));
    return {{"status", 200}, {"message", "ok"}, {"msg", ""}, {"total", count}, {"data", data}};
}

class QuizSeriesTest : public test_catalogue_test::CatalogueTest {
protected:
    void answerPage(const std::string& start, SandboxResponse response) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/quiz_test_series";
        route.match = {{"start", start}};
        route.response = std::move(response);
        server.addRoute(std::move(route));
    }
    app::QuizSeries* openSeries() {
        auto* screen = qobject_cast<app::QuizSeries*>(open(app::QuizSeriesRoute{u"Quiz Series"_qs}));
        EXPECT_TRUE(screen);
        return screen;
    }
    bool waitForRows(const app::QuizSeries* screen, std::size_t count) {
        return testing_support::waitUntil([&] { return screen->series().size() == count; }, 5s);
    }
    std::vector<std::string> starts() const {
        std::vector<std::string> found;
        for (const auto& request : requests("get/quiz_test_series"))
            found.push_back(request.param("start").value_or("?"));
        return found;
    }
    // Pops the top screen and waits until it is gone: until then it still hears the root machine
    // that the next screen shares.
    void popScreen() {
        const QPointer<QWidget> popped = nav.topRoute();
        nav.pop();
        ASSERT_TRUE(testing_support::waitUntil([&] { return popped.isNull(); }));
    }
    // Waits until the list reaches past the distance below its view: from then on only a scroll
    // asks for a page.
    static bool overflows(const app::QuizSeries* screen) {
        return testing_support::waitUntil(
            [&] { return screen->list()->scrollBar()->maximum() > app::QuizSeries::kNextPageDistance; });
    }
    static void scrollToEnd(app::QuizSeries* screen) {
        QScrollBar* bar = screen->list()->scrollBar();
        bar->setValue(bar->maximum());
    }
};

// Pages of ten: a full page leaves a blank row and the next page is asked for near the end from
// "start" 10; a short page ends the paging, and scrolling asks for nothing more.
TEST_F(QuizSeriesTest, AFullPageLeadsToTheNextAndAShortPageEndsThePaging) {
    nav.resize(390, 600);  // ten rows overflow the list
    answerPage("0", SandboxResponse::json(page(1, 10)));
    answerPage("10", SandboxResponse::json(page(11, 9)));
    app::QuizSeries* screen = openSeries();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRows(screen, 10));
    EXPECT_EQ(screen->trailing(), app::QuizSeries::Trailing::blank);
    EXPECT_EQ(screen->list()->itemCount(), 11);
    // The list asks by itself only as its range is set: a short while after it has overflowed,
    // anything it asked for would have reached the sandbox.
    ASSERT_TRUE(overflows(screen));
    testing_support::spin(100ms);
    EXPECT_EQ(starts(), std::vector<std::string>{"0"}) << "no page before the student scrolls";

    const QScrollBar* bar = screen->list()->scrollBar();
    const int tenRowsEnd = bar->maximum();
    scrollToEnd(screen);
    ASSERT_TRUE(waitForRows(screen, 19));
    EXPECT_EQ(screen->trailing(), app::QuizSeries::Trailing::none);
    EXPECT_EQ(screen->list()->itemCount(), 19);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > tenRowsEnd; })) << "laid out";
    scrollToEnd(screen);
    screen->list()->scrollBar()->setValue(0);
    scrollToEnd(screen);
    // The scrolls are judged as they are made; a page one of them asked for would reach the
    // sandbox within a short while.
    testing_support::spin(200ms);
    EXPECT_EQ(starts(), (std::vector<std::string>{"0", "10"}));
    quiz_pictures::take(nav, u"quiz-series"_qs);
}

// A tall window where a page of ten leaves room below: the next page is asked without a scroll
// until the list fills the view, and then only a scroll asks again. A failed page asks again only
// on a scroll.
TEST_F(QuizSeriesTest, ATallWindowAsksUntilTheListFillsItsView) {
    nav.resize(834, 1194);
    answerPage("0", SandboxResponse::json(page(1, 10)));
    answerPage("10", SandboxResponse::json(page(11, 10)));
    answerPage("20", SandboxResponse::json({{"status", 500}}, 500));
    app::QuizSeries* screen = openSeries();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRows(screen, 20));
    ASSERT_TRUE(overflows(screen)) << "twenty rows reach past the view";
    // As above: a short while after the list has overflowed, a further page would have been asked.
    testing_support::spin(100ms);
    EXPECT_EQ(starts(), (std::vector<std::string>{"0", "10"})) << "twenty rows fill the view";

    // The failed third page keeps the list and is not asked again on its own; a scroll asks.
    scrollToEnd(screen);
    // The screen shows the progress row before the page is asked for, and the blank row again once
    // it has taken the failure in: a loop would ask again within a short while after that.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return starts().size() == 3 && screen->trailing() == app::QuizSeries::Trailing::blank; }));
    testing_support::spin(200ms);
    EXPECT_EQ(screen->series().size(), 20u);
    EXPECT_EQ(starts().size(), 3u) << "no loop on a failing server";
    answerPage("20", SandboxResponse::json(page(21, 4)));
    nav.resize(834, 1194);
    testing_support::spin(100ms);
    screen->list()->scrollBar()->setValue(0);
    scrollToEnd(screen);
    ASSERT_TRUE(waitForRows(screen, 24));
    EXPECT_EQ(starts(), (std::vector<std::string>{"0", "10", "20", "20"}));
    nav.resize(390, 844);
}

TEST_F(QuizSeriesTest, AShortFirstPageHasNoTrailingRowAndAsksForNoMore) {
    nav.resize(390, 400);
    answerPage("0", SandboxResponse::json(page(1, 9)));
    app::QuizSeries* screen = openSeries();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRows(screen, 9));
    EXPECT_EQ(screen->trailing(), app::QuizSeries::Trailing::none);
    EXPECT_EQ(screen->list()->itemCount(), 9);
    scrollToEnd(screen);
    testing_support::spin(200ms);
    EXPECT_EQ(starts(), std::vector<std::string>{"0"});
}

// An empty first page says so; a failed one offers Retry, which loads the first page again.
TEST_F(QuizSeriesTest, AnEmptyListSaysSoAndAFailedOneOffersRetry) {
    answerPage("0", SandboxResponse::json(page(1, 0)));
    app::QuizSeries* screen = openSeries();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(screen->pane()->current()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(screen->pane()->current())->message(), u"No Quiz Series"_qs);
    popScreen();

    answerPage("0", SandboxResponse::json({{"status", 500}}, 500));
    screen = openSeries();
    ASSERT_TRUE(screen);
    app::LoadFailureView* failure = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return (failure = qobject_cast<app::LoadFailureView*>(screen->pane()->current())) != nullptr;
    }));
    answerPage("0", SandboxResponse::json(page(1, 3)));
    failure->retryButton()->click();
    ASSERT_TRUE(waitForRows(screen, 3));
}

// One subject opens its quizzes with its id; none, or a failed lookup, the whole series ("-1");
// several the subject list.
TEST_F(QuizSeriesTest, ATappedSeriesOpensByItsSubjects) {
    testing_support::ScreenStandIn<app::MainQuizTitleRoute> quizzes;
    testing_support::ScreenStandIn<app::TestSeriesSubjectsRoute> subjects;
    Json data = Json::array({series("901"), series("902"), series("951"), series("960")});
    answerPage("0", SandboxResponse::json(
                        {{"status", 200}, {"message", "ok"}, {"msg", ""}, {"total", 4}, {"data", data}}));
    sandbox::Route failing;
    failing.method = "GET";
    failing.path = "get/testseries_subjects";
    failing.match = {{"testseries_id", "960"}};
    failing.response = SandboxResponse::json({{"status", 500}}, 500);
    server.addRoute(std::move(failing));
    app::QuizSeries* screen = openSeries();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRows(screen, 4));
    struct Case {
        int row;
        const char* opens;
        const char* subjectId;  // null: the subject list
    };
    for (const Case& c : {Case{1, "MainQuizTitle", "9021"}, Case{2, "MainQuizTitle", "-1"},
                          Case{3, "MainQuizTitle", "-1"}, Case{0, "TestSeriesSubjects", nullptr}}) {
        SCOPED_TRACE(c.row);
        const int depth = nav.depth();
        screen->opener()->open(app::QuizSeriesData::fromJson(data[std::size_t(c.row)]));
        EXPECT_EQ(nav.topRouteKind(), platform::RouteKind::Dialog) << "the wait shows";
        ASSERT_TRUE(waitForTop(QString::fromLatin1(c.opens)));
        EXPECT_EQ(nav.depth(), depth + 1) << "the dialog is gone";
        const QString title =
            QString::fromStdString("Quiz Series " + data[std::size_t(c.row)]["id"].get<std::string>());
        if (c.subjectId) {
            const auto* route = topRoute<app::MainQuizTitleRoute>();
            ASSERT_TRUE(route);
            EXPECT_EQ(route->title, title);
            EXPECT_EQ(route->subjectId, QString::fromLatin1(c.subjectId));
        } else {
            const auto* route = topRoute<app::TestSeriesSubjectsRoute>();
            ASSERT_TRUE(route);
            EXPECT_EQ(route->title, title);
            EXPECT_EQ(route->subjects.size(), 3u);
        }
        popScreen();
    }
}

// The quizzes screen: the fixed tabs of what the series has (one page without a tab bar for one
// kind), none for nothing, and Retry after a failure; it asks its own machine, never the root one.
TEST_F(QuizSeriesTest, TheQuizzesScreenShowsTheTabsOfWhatTheSeriesHas) {
    struct Case {
        const char* seriesId;
        QStringList tabs;
    };
    for (const Case& c : {Case{"901", {u"Test Title"_qs, u"Test Pdf"_qs, u"Test Subjective"_qs}},
                          Case{"904", {u"Test Pdf"_qs}}, Case{"999", {}}}) {
        SCOPED_TRACE(c.seriesId);
        auto* screen = qobject_cast<app::MainTestTitle*>(
            open(app::MainQuizTitleRoute{.logo = {},
                                         .title = u"Quiz"_qs,
                                         .series = app::TestSeriesData::fromJson(series(c.seriesId)),
                                         .subjectId = u"-1"_qs}));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/test_titleV2").size() == 1; }));
        // The answer is handled later than the server hears the request: the loaded screen shows
        // a page (the empty tests page for a series with nothing).
        ASSERT_TRUE(testing_support::waitUntil([&] {
            using Kind = app::TestTitleTab::Kind;
            return screen->page(Kind::tests) || screen->page(Kind::pdf) || screen->page(Kind::subjective);
        }));
        QStringList labels;
        for (const app::TestTitleTab& tab : screen->tabs()) labels << tab.label;
        EXPECT_EQ(labels, c.tabs);
        EXPECT_EQ(screen->objectName(), u"MainQuizTitle"_qs);
        // A series with nothing says so rather than showing a blank page.
        if (c.tabs.isEmpty()) {
            const auto* empty = screen->findChild<app::NoData*>();
            ASSERT_TRUE(empty);
            EXPECT_EQ(empty->message(), QString::fromLatin1(app::TestTitle::kNoTests));
        }
        popScreen();
        server.clearRequests();
    }
    const app::TestTitleState root = providers.get<app::TestTitleBloc>()->state();
    EXPECT_TRUE(std::holds_alternative<app::TestTitleInitial>(root)) << "the root machine was not asked";

    answerTestsOf("905", SandboxResponse::json({{"status", 500}}, 500));
    auto* failed = qobject_cast<app::MainTestTitle*>(open(app::MainQuizTitleRoute{
        .logo = {}, .title = u"Quiz"_qs, .series = app::TestSeriesData::fromJson(series("905"))}));
    ASSERT_TRUE(failed);
    app::LoadFailureView* failure = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return (failure = failed->findChild<app::LoadFailureView*>()) != nullptr; }));
    answerTestsOf("905", sandbox::SandboxResponse::json(
                             Json::parse(R"({"status": 200, "test_titles": [], "test_pdf": [],
                                             "test_subjective": [], "message": "ok"})")));
    failure->retryButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/test_titleV2").size() == 2; }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return !failed->findChild<app::LoadFailureView*>(); }));
}

}  // namespace
}  // namespace quiz_series_test
