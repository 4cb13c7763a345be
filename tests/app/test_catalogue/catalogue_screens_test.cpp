/*
 * Drives the test catalogue's screens by their routes against a sandbox server, from the series
 * lists through the subjects to a series' tests and the start of one. A test first sets the
 * server's answers, the stored copy or the configuration, since a screen asks and reads as soon as
 * it is opened. It then waits for the asynchronous reply and checks cards, buttons, stored topics
 * and the number of requests made. Lists, tests and outside requests go through the same blocs and
 * local storage, so several cases check that a screen ignores a reply that isn't its own. Where
 * something must not happen, the event loop is spun for a while before the check.
 */
#include <QAbstractButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_launch/test_terms.h"
#include "app/screens/payment/test_purchase_card.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/test_card_frame.h"
#include "app/screens/test_series/test_pdf.h"
#include "app/screens/test_series/test_pdf_card.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_list.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/screens/test_series/test_series_subjects.h"
#include "app/screens/test_series/test_title.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/test_catalogue/catalogue_fixture.h"

namespace test_catalogue_test {
namespace {

using app::TestSeriesList;
using sandbox::SandboxResponse;

// Keeps the order of the cards, so a comparison with {901, 902, 904} checks the filter and the
// sequence at once.
QStringList cardIds(const TestSeriesList* list) {
    QStringList ids;
    for (const app::TestSeriesCard* card : list->cards()) ids.append(card->params().id);
    return ids;
}

// A key without a value and a stored empty list both come back empty, so a test that needs topics
// waits for a non-empty result.
std::vector<std::string> storedTopics(const char* key) {
    return app::LocalRepo::getSlugs(key).value_or(std::vector<std::string>{});
}

class CatalogueScreensTest : public CatalogueTest {
protected:
    // A wrong screen gives null. A fatal ASSERT can't stand in a function that returns a value, so
    // the mismatch is only recorded here, with the route's name, and the test goes on with the
    // null.
    template <app::Route R>
    TestSeriesList* openList(R route) {
        auto* list = qobject_cast<TestSeriesList*>(open(std::move(route)));
        EXPECT_TRUE(list) << R::name.toString().toStdString();
        return list;
    }
    // Waits for exactly this many cards and returns at the first match. It doesn't show that the
    // list stays that way: a test that cares spins afterwards and reads the ids again.
    bool waitForCards(const TestSeriesList* list, int count) {
        return testing_support::waitUntil([&] { return int(list->cards().size()) == count; }, 5s);
    }
};

// The all-series list of the Tests tile: the copy first, then one request, the filtered server
// list, its copy and its topics; shown again it asks once more.
TEST_F(CatalogueScreensTest, TheAllSeriesListShowsTheServersPricedSeriesAndSubscribesThem) {
    // The expected topics start with the flavor's package name, so they are built from it and hold
    // for whichever flavor the tests run as.
    const std::string pkg = app::FlavorConfig::instance().packageName.toStdString();
    TestSeriesList* list = openList(app::TestSeriesWithTabRoute{});
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitForCards(list, 3));
    // "0" is no price, and a series with no tests has nothing to take.
    EXPECT_EQ(cardIds(list), (QStringList{u"901"_qs, u"902"_qs, u"904"_qs}));
    EXPECT_EQ(requests("get/test_series").size(), 1u);
    EXPECT_EQ(app::LocalRepo::getAllTestSeries().size(), 5u) << "the whole list is the copy";
    // The topics are polled for, as cards on screen don't prove that the topics have been stored
    // yet.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return !storedTopics(app::LocalRepoKeys::allTestsSlugsList).empty(); }));
    // One topic for each card shown, in card order: the copy holds five series, but the two that
    // are filtered out get no topic.
    EXPECT_EQ(storedTopics(app::LocalRepoKeys::allTestsSlugsList),
              (std::vector<std::string>{pkg + "-np-ssc-cgl-mock", pkg + "-banking-prelims",
                                        pkg + "-np-railway-ntpc"}));
    picture(u"series-list"_qs);

    // Back from a series: one more request, never one per paint.
    (void)nav.push(new QLabel(u"above"_qs), u"Above"_qs);
    // Lets the list notice that it is covered before the pop uncovers it again; the second request
    // comes from that return.
    testing_support::spin(50ms);
    nav.pop();
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/test_series").size() == 2; }));
    // A resize and a repaint force fresh paints. The 200 ms then give a request started by a paint
    // time to reach the server, so that the count of 2 would show it.
    list->resize(list->width() + 10, list->height());
    list->repaint();
    testing_support::spin(200ms);
    EXPECT_EQ(requests("get/test_series").size(), 2u);
}

// F12 and F10: with an empty copy and no answer, the stored topics stay; a stored copy stays
// on screen when the server fails.
TEST_F(CatalogueScreensTest, AFailingServerNeitherDropsTheTopicsNorTheCopyOnScreen) {
    // Set before the list opens, because opening it sends the first request.
    server.addRoute("GET", "get/purchasedtest_series", SandboxResponse::json({{"status", 500}}, 500));
    // Topics without a stored series: had the failed load been taken for an empty list, its topics
    // would replace this one.
    app::LocalRepo::setSlugs({"kept-topic"}, app::LocalRepoKeys::myTestsSlugsList);
    TestSeriesList* mine = openList(app::MyTestSeriesRoute{});
    ASSERT_TRUE(mine);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return qobject_cast<app::LoadFailureView*>(mine->pane()->current()); }));
    EXPECT_EQ(storedTopics(app::LocalRepoKeys::myTestsSlugsList), std::vector<std::string>{"kept-topic"});
    EXPECT_EQ(requests("get/purchasedtest_series").size(), 1u) << "an empty copy does not ask twice";

    // Retry asks again.
    qobject_cast<app::LoadFailureView*>(mine->pane()->current())->retryButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/purchasedtest_series").size() == 2; }));
    // Its answer first: the client joins an identical request to one still on its way.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return std::holds_alternative<app::TestSeriesError>(providers.get<app::TestSeriesBloc>()->state());
    }));

    // A stored copy shows, and stays when the server fails.
    app::LocalRepo::setMyTestSeries({series("61", "499", "0", "2", "1")});
    nav.pop();
    TestSeriesList* again = openList(app::MyTestSeriesRoute{});
    ASSERT_TRUE(waitForCards(again, 1));
    // The third request is this opening's own: the first came from the earlier list, the second
    // from its Retry.
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/purchasedtest_series").size() == 3; }));
    // A counted request has only reached the server. The pause lets its failure get back to the
    // screen, so the checks below see the card after the error and not before it.
    testing_support::spin(300ms);
    EXPECT_EQ(cardIds(again), QStringList{u"61"_qs});
    EXPECT_FALSE(qobject_cast<app::LoadFailureView*>(again->pane()->current()));
    EXPECT_EQ(storedTopics(app::LocalRepoKeys::myTestsSlugsList), std::vector<std::string>{"kept-topic"});
}

// F3, F11: two lists open at once each keep their own list, whichever answered last.
TEST_F(CatalogueScreensTest, TwoListsOpenAtOnceEachKeepTheirOwnSeries) {
    // The three lists are stacked and none is popped until the checks are done, so the pointers to
    // the covered ones stay usable.
    TestSeriesList* all = openList(app::AllTestSeriesRoute{});
    ASSERT_TRUE(waitForCards(all, 3));
    TestSeriesList* live = openList(app::LiveTestSeriesRoute{u"Live Test"_qs});
    ASSERT_TRUE(waitForCards(live, 1));
    TestSeriesList* free = openList(app::PreviousYearRoute{u"Free Tests"_qs});
    ASSERT_TRUE(waitForCards(free, 1));
    testing_support::spin(100ms);
    EXPECT_EQ(cardIds(all), (QStringList{u"901"_qs, u"902"_qs, u"904"_qs}));
    EXPECT_EQ(cardIds(live), QStringList{u"908"_qs});
    EXPECT_EQ(cardIds(free), QStringList{u"903"_qs}) << "a PDF-only free series has no objective test";
    // A quiz page asked by another screen is not the all-series list.
    providers.get<app::TestSeriesBloc>()->add(app::LoadAllQuizSeries{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/quiz_test_series").size() == 1; }));
    testing_support::spin(200ms);
    EXPECT_EQ(cardIds(all), (QStringList{u"901"_qs, u"902"_qs, u"904"_qs}));
    // The quiz reply must not be stored over the all-series copy either, which still holds its
    // five series.
    EXPECT_EQ(app::LocalRepo::getAllTestSeries().size(), 5u);

    // The new answer has to be in place before the live list is opened again. The two pops take
    // away the free and the live list; the all-series list stays below.
    server.addRoute("GET", "get/test_series_live", SandboxResponse::json(seriesReply(Json::array())));
    nav.pop();
    nav.pop();
    TestSeriesList* empty = openList(app::LiveTestSeriesRoute{u"Live Test"_qs});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(empty->pane()->current()); }));
    // The message carries the route's title: "Live Test" gives "No Live Test".
    EXPECT_EQ(qobject_cast<app::NoData*>(empty->pane()->current())->message(), u"No Live Test"_qs);
}

// The one opening rule, from a list: one subject opens its tests, several the subject list, none
// (or a failed lookup) all the series' tests; the wait dialog closes once, by its own screen.
TEST_F(CatalogueScreensTest, ATappedSeriesOpensByItsSubjectsAndClosesItsOwnWait) {
    testing_support::ScreenStandIn<app::MainTestTitleRoute> tests;
    testing_support::ScreenStandIn<app::TestSeriesSubjectsRoute> subjects;
    // The sandbox: 901 has three subjects, 902 one; 904's lookup fails here.
    server.addRoute("GET", "get/testseries_subjects", SandboxResponse::json({{"status", 500}}, 500));
    TestSeriesList* list = openList(app::AllTestSeriesRoute{});
    ASSERT_TRUE(waitForCards(list, 3));
    // The card is an index into the list's cards: 0 is series 901, 1 is 902 and 2 is 904. A null
    // subject id means that the subject list is expected instead of the tests.
    struct Case {
        int card;
        const char* opens;
        const char* subjectId;
    };
    // Series 902 has the single subject 9021 and goes straight to its tests, 901 has three and
    // shows them, and 904, whose lookup fails, opens with "-1", the id that stands for all its
    // tests.
    for (const Case& c : {Case{1, "MainTestTitle", "9021"}, Case{0, "TestSeriesSubjects", nullptr},
                          Case{2, "MainTestTitle", "-1"}}) {
        SCOPED_TRACE(c.opens);
        // Taken before the tap, so the result can be counted: the wait dialog makes it depth + 1,
        // and the opened screen must end at depth + 1 as well. A dialog left below it would give
        // depth + 2.
        const int depth = nav.depth();
        list->cards()[std::size_t(c.card)]->tap();
        // Nothing runs the event loop between the tap and this check, so the dialog has to be
        // pushed by the tap itself and not by the reply.
        EXPECT_EQ(nav.topRouteKind(), platform::RouteKind::Dialog) << "the wait shows";
        ASSERT_TRUE(waitForTop(QString::fromLatin1(c.opens)));
        EXPECT_EQ(nav.depth(), depth + 1) << "the dialog is gone";
        // Read from the opener's own selection, so the route's title is compared with the series
        // that was just tapped.
        const QString title =
            QString::fromStdString(app::TestSeriesData::text(list->opener()->selected()->title));
        if (c.subjectId) {
            const auto* route = topRoute<app::MainTestTitleRoute>();
            ASSERT_TRUE(route);
            EXPECT_EQ(route->title, title);
            EXPECT_EQ(route->isTestPass, false);
            EXPECT_EQ(route->subjectId, QString::fromLatin1(c.subjectId));
        } else {
            const auto* route = topRoute<app::TestSeriesSubjectsRoute>();
            ASSERT_TRUE(route);
            EXPECT_EQ(route->title, title);
            EXPECT_EQ(route->isTestPass, false);
            EXPECT_EQ(route->subjects.size(), 3u);
        }
        nav.pop();
        testing_support::spin(30ms);
    }
    // Subjects another screen asks for open nothing here.
    providers.get<app::TestSeriesBloc>()->add(app::LoadTestSeriesSubjects{u"902"_qs});
    // Time for the answer for 902 to arrive. It has one subject, so a list that took the reply for
    // its own would push that subject's tests.
    testing_support::spin(300ms);
    EXPECT_EQ(nav.topRoute(), list);
}

// A series by id: once, then its subjects; it gives its place to what they lead to. An unknown
// series says "No Data" after one request (no loop).
TEST_F(CatalogueScreensTest, ASeriesByIdLoadsOnceAndGivesItsPlaceToItsSubjects) {
    app::navigate(below, app::TestSeriesByIdRoute{u"901"_qs});
    // The by-id screen has already given way when this returns, which is why the route names hold
    // only the bottom page and the subjects: going back doesn't pass through a loading page.
    auto* subjects = top<app::TestSeriesSubjects>();
    ASSERT_TRUE(subjects);
    EXPECT_EQ(nav.routeNames(), (QStringList{u"Below"_qs, u"TestSeriesSubjects"_qs}));
    // The sandbox's configuration hides nothing: three subjects, the uncategorised one too.
    EXPECT_EQ(subjects->cards().size(), 3u);
    picture(u"subject-grid"_qs);

    (void)nav.replaceAll(below = new QLabel(u"below"_qs), u"Below"_qs);
    // The first half asked for both a series and its subjects. Clearing the log makes the counts
    // of 1 and 0 below belong to the unknown series alone.
    server.clearRequests();
    auto* unknown = qobject_cast<app::TestSeriesById*>(open(app::TestSeriesByIdRoute{u"404"_qs}));
    ASSERT_TRUE(unknown);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(unknown->pane()->current()); }));
    // A screen that asked again after each empty answer would add requests during this pause.
    testing_support::spin(300ms);
    EXPECT_EQ(qobject_cast<app::NoData*>(unknown->pane()->current())->message(), u"No Data"_qs);
    EXPECT_EQ(requests("Test_Series/test_series_by_id").size(), 1u);
    EXPECT_EQ(requests("get/testseries_subjects").size(), 0u);
}

// The subject grid hides the uncategorised subject only at "0"; a test pass's series lists its
// subjects under the band.
TEST_F(CatalogueScreensTest, TheSubjectScreenHidesTheUncategorisedSubjectAtZero) {
    testing_support::ScreenStandIn<app::MainTestTitleRoute> tests;
    app::ConfigurationModel configuration;
    // Stored before the screens are built. The sandbox's own configuration leaves the subject with
    // id "-1" visible, as the by-id test shows with its three cards.
    configuration.test.SHOW_UNCATEGORIZED_SUBJECT = "0";
    app::LocalRepo::setConfiguration(configuration);
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
    const app::TestSeriesData ssc = app::TestSeriesData::fromJson(series("901"));
    for (const bool testPass : {false, true}) {
        SCOPED_TRACE(testPass);
        // The target is chosen from the subjects as given, before hiding: two go in, so the
        // subject screen opens although only 9011 is left on it. Counting the visible ones would
        // skip the screen and open the tests directly.
        const app::AnyRoute target = app::TestSeriesOpener::target(
            ssc,
            {app::TestSeriesSubjectDataModel::fromJson(subject("9011", "Quant")),
             app::TestSeriesSubjectDataModel::fromJson(subject("-1", "Others"))},
            testPass);
        auto* screen = qobject_cast<app::TestSeriesSubjects*>(open(target));
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->subjects().size(), 1u);
        EXPECT_EQ(screen->subjects()[0].subjectid, "9011");
        // The same subjects are held in different card lists: testPassCards for a test pass, cards
        // otherwise. Both must lead to the same tests, with the pass flag handed on.
        if (testPass) {
            ASSERT_EQ(screen->testPassCards().size(), 1u);
            picture(u"test-pass-subjects"_qs);
            screen->testPassCards()[0]->tap();
        } else {
            ASSERT_EQ(screen->cards().size(), 1u);
            screen->cards()[0]->tap();
        }
        ASSERT_TRUE(waitForTop(u"MainTestTitle"_qs));
        ASSERT_TRUE(topRoute<app::MainTestTitleRoute>());
        EXPECT_EQ(topRoute<app::MainTestTitleRoute>()->subjectId, u"9011"_qs);
        EXPECT_EQ(topRoute<app::MainTestTitleRoute>()->isTestPass, testPass);
        // Two pops, the tests and then the subject screen, so the second round starts from the
        // same stack as the first.
        nav.pop();
        nav.pop();
        testing_support::spin(30ms);
    }
}

// The tests of a series: the tabs of the reply, every card state, only its own series' replies,
// and a failure with Retry.
TEST_F(CatalogueScreensTest, TheTestsOfASeriesShowEveryCardStateAndOnlyTheirOwnReply) {
    app::ConfigurationModel configuration;
    // Adds the fourth tab, Telegram, to the three that come from the reply. It is stored before
    // the screen opens, since the tabs are made from it.
    configuration.test.TELEGRAM_IN_TEST_TITLE = "1";
    app::LocalRepo::setConfiguration(configuration);
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
    const Json ssc =
        Json::parse(R"({"id":"901","title":"SSC CGL Mock Test Series 2027","logo":"","price":"499",
        "offer_price":"299","is_paid":"0","feature_1":"Full-length mocks","feature_2":"Detailed solutions",
        "feature_3":"All-India rank","price_kicker":"Launch offer"})");
    // A single subject, so the target is the tests themselves with subject id 9011, which the
    // request below must carry. The series' "is_paid" of "0" is what brings the purchase header
    // and the locked card.
    const app::AnyRoute target =
        app::TestSeriesOpener::target(app::TestSeriesData::fromJson(ssc),
                                      {app::TestSeriesSubjectDataModel::fromJson(subject("9011"))}, false);
    auto* screen = qobject_cast<app::MainTestTitle*>(open(target));
    ASSERT_TRUE(screen);
    // The tabs come with the reply, so their number also tells that the page can be looked up.
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs().size() == 4; }));
    QStringList labels;
    for (const auto& tab : screen->tabs()) labels.append(tab.label);
    EXPECT_EQ(labels, (QStringList{u"Test Title"_qs, u"Test Pdf"_qs, u"Test Subjective"_qs, u"Telegram"_qs}));
    EXPECT_EQ(requests("get/test_titleV2").size(), 1u);
    EXPECT_EQ(requests("get/test_titleV2")[0].queryValue("subject_id"), "9011");

    auto* tests = qobject_cast<app::TestTitle*>(screen->page(app::TestTitleTab::Kind::tests));
    ASSERT_TRUE(tests);
    // Filled in card order, so messages[1] belongs to the same card as the second row of buttons.
    std::vector<QStringList> buttons;
    std::vector<QString> messages;
    for (const app::TestTitleCard* card : tests->cards()) {
        buttons.push_back(card->buttons());
        messages.push_back(card->message());
    }
    // The second test hasn't started and offers nothing, the fifth has ended and offers only its
    // result. The last is locked yet keeps "Attempt": the lock is drawn beside the button and
    // doesn't take its place.
    EXPECT_EQ(buttons, (std::vector<QStringList>{{u"Attempt"_qs},
                                                 {},
                                                 {u"Reattempt"_qs, u"View Result"_qs},
                                                 {u"Reattempt"_qs, u"Attempt"_qs},
                                                 {u"View Result"_qs},
                                                 {u"Attempt"_qs}}));
    EXPECT_EQ(messages[1], u"Test hasn't started yet"_qs);
    EXPECT_EQ(messages[4], u"Test has ended"_qs);
    EXPECT_TRUE(tests->cards()[5]->locked()) << "not free, series not bought";
    EXPECT_TRUE(tests->findChild<app::MockTestPackage*>()) << "the purchase header";
    picture(u"tests-tab"_qs);
    const app::TestTitleCard* paid = tests->cards()[5];
    const QWidget* lock = paid->findChild<QWidget*>(u"lockIcon"_qs);
    ASSERT_TRUE(lock && paid->button(u"Attempt"_qs));
    EXPECT_FALSE(lock->geometry().intersects(paid->button(u"Attempt"_qs)->geometry()))
        << "the lock leaves \"Attempt\" to be read and pressed";

    auto* pdfs = qobject_cast<app::TestPdf*>(screen->page(app::TestTitleTab::Kind::pdf));
    ASSERT_TRUE(pdfs);
    ASSERT_EQ(pdfs->cards().size(), 3u);
    EXPECT_EQ(pdfs->cards()[0]->buttons(), QStringList{u"View PDF"_qs});
    EXPECT_EQ(pdfs->cards()[1]->buttons(), QStringList{u"Attempt"_qs});
    EXPECT_EQ(pdfs->cards()[2]->message(), u"Test hasn't started yet"_qs);
    screen->tabLayout()->controller()->setIndex(1);
    picture(u"pdf-tab"_qs);
    // The tab is left at 2 from here on; the reload further down is checked against that index.
    screen->tabLayout()->controller()->setIndex(2);
    picture(u"subjective-tab"_qs);
    // The series is not bought: the store's purchase card heads its subjective tests.
    EXPECT_TRUE(screen->page(app::TestTitleTab::Kind::subjective)->findChild<app::TestPurchaseCard*>());

    // A late reply for another series changes nothing here.
    providers.get<app::TestTitleBloc>()->add(app::LoadTestTitle{u"-1"_qs, u"902"_qs, u"9021"_qs});
    // Waits until the bloc really holds the reply for series 902. Checking the screen earlier
    // would pass simply because nothing had arrived.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto* loaded = std::get_if<app::TestTitleLoaded>(&providers.get<app::TestTitleBloc>()->state());
        return loaded && loaded->request.seriesId == u"902"_qs;
    }));
    testing_support::spin(100ms);
    EXPECT_EQ(screen->tabs().size(), 4u);
    // The same page object as before: the foreign reply didn't even rebuild the tab.
    EXPECT_EQ(tests, screen->page(app::TestTitleTab::Kind::tests));

    // Back from a page above: one reload, the tab kept.
    (void)nav.push(new QLabel(u"result"_qs), u"Result"_qs);
    testing_support::spin(30ms);
    nav.pop();
    // Three requests by now: the first opening, the one for series 902 and this reload.
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/test_titleV2").size() == 3; }));
    // The reload puts a new page in place, so a changed pointer marks its end. The old pointer is
    // only compared from here on; its cards must not be used any more.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return screen->page(app::TestTitleTab::Kind::tests) != tests; }));
    EXPECT_EQ(screen->tabLayout()->controller()->index(), 2);

    // A failed first load says so, and Retry loads again.
    answerTestsOf("901", SandboxResponse::json({{"status", 500}}, 500));
    auto* failed = qobject_cast<app::MainTestTitle*>(open(target));
    ASSERT_TRUE(failed);
    app::LoadFailureView* error = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
        // findChild also returns hidden widgets, so finding the view isn't enough; it must be
        // visible too.
        return (error = failed->findChild<app::LoadFailureView*>()) != nullptr && error->isVisible();
    }));
    // Counted after the failure has shown, so the extra request can only be the retry's, whatever
    // number the earlier steps reached.
    const std::size_t asked = requests("get/test_titleV2").size();
    error->retryButton()->click();
    EXPECT_TRUE(testing_support::waitUntil([&] { return requests("get/test_titleV2").size() == asked + 1; }));
}

// Tests whose dates the server sent empty, impossible or unreadable are drawn without a window among
// the others: one bad date never fails the series.
TEST_F(CatalogueScreensTest, ATestWithAnUnreadableDateIsDrawnWithoutAWindowAmongItsSeries) {
    // Neither the 30th of February nor 25:61 exists, so this start date has the right shape but no
    // meaning. The next test has an empty end date, and the last a valid one that has passed.
    Json impossible = test("2");
    impossible["date_time"] = "2026-02-30 25:61:00";
    Json empty = test("3");
    empty["enddatetime"] = "";
    Json ended = test("4");
    ended["enddatetime"] = "2026-02-01 09:00:00";
    // A date that isn't one at all, to check that the PDF cards follow the same rule as the test
    // cards.
    const Json pdf = {{"id", "p1"}, {"title", "Paper"}, {"date_time", "soon"}, {"time", 30}};
    answerTestsOf("901", SandboxResponse::json(titlesReply(Json::array({test("1"), impossible, empty, ended}),
                                                           Json::array({pdf}))));
    // Without any subject the target is still the tests screen, as for a series whose lookup
    // failed.
    const app::AnyRoute target =
        app::TestSeriesOpener::target(app::TestSeriesData::fromJson(series("901")), {}, false);
    auto* screen = qobject_cast<app::MainTestTitle*>(open(target));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs().size() == 2; }));
    auto* tests = qobject_cast<app::TestTitle*>(screen->page(app::TestTitleTab::Kind::tests));
    ASSERT_TRUE(tests);
    // Buttons and message are paired for each card, so one comparison covers the number of cards,
    // their order and both texts.
    std::vector<std::pair<QStringList, QString>> shown;
    for (const app::TestTitleCard* card : tests->cards())
        shown.emplace_back(card->buttons(), card->message());
    // The tests with the impossible and the empty date look just like the sound first one:
    // "Attempt" and no message. Only the valid end date closes its test, which shows that dates
    // are still read.
    EXPECT_EQ(shown,
              (std::vector<std::pair<QStringList, QString>>{{{u"Attempt"_qs}, QString()},
                                                            {{u"Attempt"_qs}, QString()},
                                                            {{u"Attempt"_qs}, QString()},
                                                            {{u"View Result"_qs}, u"Test has ended"_qs}}));
    auto* pdfs = qobject_cast<app::TestPdf*>(screen->page(app::TestTitleTab::Kind::pdf));
    ASSERT_TRUE(pdfs);
    ASSERT_EQ(pdfs->cards().size(), 1u);
    EXPECT_EQ(pdfs->cards()[0]->buttons(), QStringList{u"View PDF"_qs});
}

// Pins the limit from both sides: a title of 55 letters stands still, one of 56 scrolls. The title
// travels in the route, so each length gets a screen of its own, and waiting for the two tabs
// makes sure the header is read after the reply.
TEST_F(CatalogueScreensTest, ALongSeriesTitleScrollsInTheTabsHeader) {
    answerTestsOf("901",
                  SandboxResponse::json(titlesReply(Json::array({test("1")}), Json::array({{{"id", "2"}}}))));
    for (const int length : {55, 56}) {
        Json one = series("901", "499", "3", "0", "1");
        one["title"] = std::string(std::size_t(length), 'a');
        const app::AnyRoute target =
            app::TestSeriesOpener::target(app::TestSeriesData::fromJson(one), {}, false);
        auto* screen = qobject_cast<app::MainTestTitle*>(open(target));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs().size() == 2; }));
        EXPECT_EQ(screen->titleScrolls(), length == 56) << length;
        nav.pop();
    }
}

// A locked card refuses every start, "Reattempt" included; an open one hands the test over with
// the series' picture.
TEST_F(CatalogueScreensTest, ALockedCardRefusesEveryStartAndAnOpenOneHandsTheTestOver) {
    // Nothing opens for either: the test shows only what was handed over.
    testing_support::ScreenStandIn<app::StartTestRoute> started(
        [](const app::StartTestRoute&) -> QWidget* { return nullptr; });
    // Tests and OMR sheets start through different routes, so both are watched and their counts
    // added: a start by either way breaks the zero below.
    testing_support::ScreenStandIn<app::ValidateAndOpenOmrTestRoute> omrStarted(
        [](const app::ValidateAndOpenOmrTestRoute&) -> QWidget* { return nullptr; });
    // Locked by a "free_flag" of "0" together with the false given to the card. It is marked as
    // attempted as well, yet shows only "Attempt"; reattempt() is therefore called directly, to
    // prove that the refusal doesn't hang on the missing button.
    Json locked = test("7");
    locked["free_flag"] = "0";
    locked["is_test_attempted"] = true;
    app::TestTitleCard card(
        {app::TestTitleData::fromJson(locked), u"logo.png"_qs, false, u"9011"_qs, u"901"_qs});
    EXPECT_EQ(card.buttons(), QStringList{u"Attempt"_qs});
    card.attempt();
    card.reattempt();
    // Its id matches the PDF's 701 and it is completed, so this card does offer "Reattempt" and
    // "View Result" although it is locked. The refusal has to come from the action itself.
    app::TestOmrModel done;
    done.id = "701";
    done.completed = "1";
    app::TestPdfCard omr({app::TestPDFData::fromJson({{"id", "701"}, {"type", "omr"}, {"free_flag", "0"}}),
                          done, u"logo.png"_qs, app::TestSeriesData::fromJson(series("901"))});
    EXPECT_TRUE(omr.locked());
    EXPECT_EQ(omr.buttons(), (QStringList{u"Reattempt"_qs, u"View Result"_qs}));
    omr.reattempt();
    omr.openMain();
    // Gives a start that was merely put off time to show up before the zero is checked.
    testing_support::spin(50ms);
    EXPECT_EQ(started.count() + omrStarted.count(), 0);

    // The name hides the fixture's open() for the rest of this test, so a screen can't be opened
    // by that call below this line.
    app::TestTitleCard open(
        {app::TestTitleData::fromJson(test("8")), u"logo.png"_qs, true, u"9011"_qs, u"901"_qs});
    open.attempt();
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.last()->subjectId, "9011");
    const Json& handed = started.last()->test;
    // The thumbnail is the picture given to the card, put into the test's data on the way out; the
    // id shows that the rest is the card's own test.
    EXPECT_EQ(handed["thumbnail"], "logo.png");
    EXPECT_EQ(handed["id"], "8");
}

// From the Tests tile through a series and its subjects to a test's instructions.
TEST_F(CatalogueScreensTest, TheWalkFromTheTestsTileToATestsInstructions) {
    // The instructions' web page is the browser module's: this program runs with the leak checker,
    // which the browser engine's own allocations would trip at exit.
    const testing_support::NamedScreenStandIn webPage(u"MyWebView"_qs);
    // The whole walk is checked by the server's log at the end, so the log has to start empty
    // here.
    server.clearRequests();
    TestSeriesList* list = openList(app::TestSeriesWithTabRoute{});
    ASSERT_TRUE(waitForCards(list, 3));
    // Series 901 has three subjects, so this leads to the subject grid and not straight to the
    // tests.
    list->cards()[0]->tap();
    auto* subjects = top<app::TestSeriesSubjects>();
    ASSERT_TRUE(subjects);
    ASSERT_EQ(subjects->cards().size(), 3u);
    subjects->cards()[0]->tap();
    auto* tests = top<app::MainTestTitle>();
    ASSERT_TRUE(tests);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !tests->tabs().empty(); }));
    auto* page = qobject_cast<app::TestTitle*>(tests->page(app::TestTitleTab::Kind::tests));
    ASSERT_TRUE(page);
    QAbstractButton* attempt = page->cards()[0]->button(u"Attempt"_qs);
    ASSERT_TRUE(attempt);
    // A real click on the card's button and not a call to attempt(), so the wiring between the two
    // is covered as well.
    attempt->click();
    // The attempts are checked with the server between the click and the terms, as the expected
    // paths show; this wait spans that request too.
    auto* terms = top<app::TestTerms>(10s);
    ASSERT_TRUE(terms);
    // The terms screen asks for its terms once it is made, and shows them while the stand-in lives.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !requests("get/get_test_termsV2").empty(); }));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return terms->findChild<QWidget*>(u"termsPage"_qs) != nullptr; }));
    std::vector<std::string> paths;
    // The search minds upper and lower case, so both spellings are tried. Requests that have
    // nothing to do with tests are left out and can't upset the order.
    for (const auto& request : server.requests()) {
        const std::string path(request.routePath());
        if (path.find("test") != std::string::npos || path.find("Test") != std::string::npos)
            paths.push_back(path);
    }
    const std::vector<std::string> expected{"get/test_series", "get/testseries_subjects", "get/test_titleV2",
                                            "Test_Series/check_test_attempts", "get/get_test_termsV2"};
    // Keeps the first appearance of each path. A screen may ask for something twice without
    // breaking the order; the counts at the end forbid that only for the series list and the
    // titles.
    std::vector<std::string> firsts;
    for (const std::string& path : paths)
        if (std::find(firsts.begin(), firsts.end(), path) == firsts.end()) firsts.push_back(path);
    EXPECT_EQ(firsts, expected);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "get/test_series"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "get/test_titleV2"), 1);
}

}  // namespace
}  // namespace test_catalogue_test
