/*
 * Drives the test-pass screens through a navigator against two sandbox hosts, the pass's and the
 * institute's, and checks both what the screens show and which host was asked for it. Each test
 * opens a screen by its route, works it through its accessors, waits for the answers, then counts
 * requests in the hosts' logs by path. The logs run through a whole test, so the expected counts
 * build up and depend on the order of the taps. The attempts tests fill the local store first,
 * since that list comes from there and not from a host.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <iostream>
#include <map>

#include "app/api/network_time.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/blocs/test_series/testpass_bloc.h"
#include "app/screens/test_pass/test_pass_screens.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_pass_routes.h"
#include "tests/app/quiz/quiz_pictures.h"
#include "tests/app/test_pass/test_pass_fixture.h"

namespace test_pass_test {
namespace {

using namespace app;
using sandbox::SandboxResponse;

class TestPassScreensTest : public TwoHostTest {
protected:
    void SetUp() override {
        TwoHostTest::SetUp();
        // The factories capture the fixture, and the blocs they make share its one `network`, so
        // the base SetUp has to run first. All are registered before makeRoot and before a screen
        // opens.
        providers.provide<TestSeriesBloc>([this] { return std::make_shared<TestSeriesBloc>(network); });
        providers.provide<TestTitleBloc>([this] { return std::make_shared<TestTitleBloc>(network); });
        providers.provide<TelegramBloc>([this] { return std::make_shared<TelegramBloc>(network); });
        providers.provide<TestpassBloc>([this] { return std::make_shared<TestpassBloc>(network); });
        // The helper belongs to the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object the fixture still owns.
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        (void)nav.replaceAll(below = new QWidget, u"Below"_qs);
        testing_support::spin(10ms);
    }
    // Takes the screens away before the things they use. The pages are replaced first, the loop
    // runs so that posted work can finish, and detached tasks get up to 5 s to end; only then are
    // the shared clock and the base's hosts let go.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(20ms);
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        NetworkTime::setShared(nullptr);
        TwoHostTest::TearDown();
    }
    // Navigates from the bottom page and returns the screen on top. `R` is deduced from the
    // argument, so callers name only the screen type, and the wait ends when the top route bears
    // `R::name`. The result is null when the page on top is of another class, for instance after
    // the 10 s run out, which is what the null checks after a call catch.
    template <typename T, app::Route R>
    T* open(R route) {
        app::navigate(below, std::move(route));
        testing_support::waitUntil([&] { return nav.topRouteName() == R::name.toString(); }, 10s);
        return qobject_cast<T*>(nav.topRoute());
    }
    // Counts the requests whose route path equals `path` exactly, whatever their method or
    // parameters. The comparison yields 0 or 1, which is added to the count.
    std::size_t asked(const sandbox::SandboxServer& host, const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : host.requests()) count += request.routePath() == path;
        return count;
    }
    static bool shows(const QWidget* widget, const QString& text) {
        for (const auto* label : widget->findChildren<QLabel*>())
            if (label->text() == text) return true;
        return false;
    }
    // Taps the first category's first series ("811", one subject) and waits for its tests.
    bool openFirstSeries(TestPassScreen* screen) {
        // The series is built by hand with just an id and a title and handed to the list's opener.
        // The wait asks for exactly one get/test_titleV2, so this works once per test: after a
        // second load the count would be 2 and the wait would time out.
        TestSeriesData tapped;
        tapped.id = Json("811");
        tapped.title = Json("SSC Pass Mocks");
        screen->seriesList()->opener()->open(tapped);
        return testing_support::waitUntil([&] { return nav.topRouteName() == u"MainTestTitle"_qs; }, 10s) &&
               testing_support::waitUntil([&] { return asked(passServer, "get/test_titleV2") == 1u; }, 10s);
    }
    // The texts of `card` drawn in less room than they need, or outside the card. A button's
    // caption follows the UI kit's button sizing, not the card's layout.
    static QStringList clippedTexts(const QWidget* card) {
        // A label is whole when its box lies inside the card and it has the room its text asks
        // for. In a card 300 wide, a label at x 200 with a width of 120 reaches 320 and is
        // reported. The geometry has to be settled, so callers run the loop after a resize.
        QStringList clipped;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(card) || label->text().isEmpty()) continue;
            if (qobject_cast<const QAbstractButton*>(label->parentWidget())) continue;
            const QRect box(label->mapTo(card, QPoint(0, 0)), label->size());
            bool whole = card->rect().contains(box);
            // Wrapped text may have any width as long as its height fits the lines that width
            // gives; text on one line needs both its hinted width and its hinted height.
            if (label->wordWrap())
                whole = whole && label->height() >= label->heightForWidth(label->width());
            else
                whole = whole && label->width() >= label->sizeHint().width() &&
                        label->height() >= label->sizeHint().height();
            if (!whole) clipped << label->text();
        }
        return clipped;
    }
    // Despite the name, gives the ids of the series, in the order of the cards, so one comparison
    // checks both membership and order.
    static QStringList titles(const std::vector<TestSeriesCard*>& cards) {
        QStringList found;
        for (const auto* card : cards) found << card->params().id;
        return found;
    }

    // Members are destroyed in reverse order, so `nav` and the screens in it go before
    // `providers`.
    platform::BlocProvider providers;
    platform::Navigator nav;
    QWidget* below = nullptr;
};

// The catalogue: one request per list, categories and series on the test-pass host only, the
// category tap and a series tap through its one subject to its tests.
TEST_F(TestPassScreensTest, CatalogueWalkOnThePassHost) {
    auto* screen = open<TestPassScreen>(app::TestPassScreenRoute{.title = u"Pass"_qs, .showAppBar = true});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return screen->seriesList() && !screen->seriesList()->cards().empty(); }, 10s));
    ASSERT_EQ(screen->categoryCards().size(), 2u);
    EXPECT_TRUE(screen->categoryCards()[0]->selected());
    EXPECT_EQ(screen->selectedExamId(), u"11"_qs);
    // Price "0" and a series without tests are left out; the marker price "-3" stays.
    EXPECT_EQ(titles(screen->seriesList()->cards()), (QStringList{u"811"_qs, u"812"_qs}));
    for (const auto* card : screen->seriesList()->cards()) EXPECT_TRUE(card->params().isTestPass);
    // A duplicate request could arrive a little later than the cards, so the loop runs on for 100
    // ms before the counts are read.
    testing_support::spin(100ms);
    EXPECT_EQ(asked(passServer, "get/get_testseries_exams"), 1u);
    EXPECT_EQ(asked(passServer, "get/test_series"), 1u);

    screen->categoryCards()[1]->click();
    // Compares the ids, as the first category's cards may still be listed just after the tap and a
    // wait for any cards at all would end on them.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return titles(screen->seriesList()->cards()) == QStringList{u"821"_qs}; }, 10s));
    EXPECT_TRUE(screen->categoryCards()[1]->selected());
    EXPECT_FALSE(screen->categoryCards()[0]->selected());
    testing_support::spin(100ms);
    EXPECT_EQ(asked(passServer, "get/test_series"), 2u);
    EXPECT_EQ(passServer.requests().back().param("exam_id"), "12");
    quiz_pictures::take(nav, u"test-pass-catalogue"_qs);

    screen->categoryCards()[0]->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->seriesList()->cards().size() == 2u; }, 10s));
    ASSERT_TRUE(openFirstSeries(screen));
    // No subject was tapped: 8111 is the series' one subject and the walk went through it by
    // itself. The request is the last in the log because openFirstSeries returned on its arrival.
    EXPECT_EQ(passServer.requests().back().param("subject_id"), "8111");
    // The pass host's answer reaches the series' page: its four tests, not the loader.
    auto* tests = qobject_cast<MainTestTitle*>(nav.topRoute());
    ASSERT_NE(tests, nullptr);
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return tests->findChildren<TestTitleCard*>().size() == 4u; }, 10s));
    for (const auto& request : passServer.requests())
        EXPECT_EQ(request.param("client_api_url"), env->alias.toStdString()) << request.path;
    for (const char* path : {"get/testseries_subjects", "get/test_titleV2", "get/test_series"})
        EXPECT_EQ(asked(server, path), 0u) << path;
}

TEST_F(TestPassScreensTest, FailedListsShowRetry) {
    passServer.addRoute("GET", "get/get_testseries_exams", SandboxResponse::json({{"status", 500}}, 500));
    auto* screen = open<TestPassScreen>(app::TestPassScreenRoute{});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return qobject_cast<LoadFailureView*>(screen->pane()->current()) != nullptr; }, 10s));
    // A route added later answers in place of the earlier one with the same method and path, which
    // is how the test turns a failure into a success between two asks.
    passServer.addRoute("GET", "get/get_testseries_exams",
                        SandboxResponse::json({{"status", 200}, {"data", Json::array()}}));
    qobject_cast<LoadFailureView*>(screen->pane()->current())->findChild<QAbstractButton*>()->click();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return qobject_cast<NoData*>(screen->pane()->current()) != nullptr; }, 10s));
    EXPECT_EQ(qobject_cast<NoData*>(screen->pane()->current())->message(), u"No tests found ! "_qs);

    // The series list of a category: its failure is the error view, not the loader.
    passServer.addRoute("GET", "get/get_testseries_exams",
                        SandboxResponse::json({{"status", 200}, {"data", Json::array()}}));
    sandbox::Route failing;
    failing.method = "GET";
    failing.path = "get/test_series";
    failing.match = {{"exam_id", "99"}};
    failing.response = SandboxResponse::json({{"status", 500}}, 500);
    passServer.addRoute(std::move(failing));
    auto* list = new TestPassCategorywiseTests(u"99"_qs, QString(), screen);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return qobject_cast<LoadFailureView*>(list->pane()->current()) != nullptr; }, 10s));

    // A pass series whose tests fail: the failure view, whose Retry asks the pass host again.
    // Over the pass host's own answer for the series, which names it.
    const auto answerTestsWith = [&](SandboxResponse response) {
        passServer.addRoute({"GET", "get/test_titleV2", {{"testseriesid", "811"}}, std::move(response)});
    };
    answerTestsWith(SandboxResponse::json({{"status", 500}}, 500));
    MainTestTitle::Params series;
    series.title = u"SSC Pass Mocks"_qs;
    series.series.id = Json("811");
    series.subjectId = u"8111"_qs;
    series.isTestPass = true;
    auto* tests = new MainTestTitle(std::move(series), screen);
    // Looks the view up anew on each call, because Retry removes it and a kept pointer would then
    // point at a view that is gone.
    const auto failure = [&] { return tests->findChild<LoadFailureView*>(); };
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure() != nullptr; }, 10s));
    answerTestsWith(SandboxResponse::json({{"status", 200},
                                           {"test_titles", Json::array()},
                                           {"test_pdf", Json::array()},
                                           {"test_subjective", Json::array()},
                                           {"message", "ok"}}));
    failure()->findChild<QAbstractButton*>()->click();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return failure() == nullptr && tests->page(TestTitleTab::Kind::tests); }, 10s));
    EXPECT_EQ(asked(passServer, "get/test_titleV2"), 2u);
}

TEST_F(TestPassScreensTest, AttemptsInStoredOrder) {
    auto* empty = open<TestPassAttempts>(app::TestPassAttemptsRoute{});
    ASSERT_NE(empty, nullptr);
    // The pane is read without a wait, as the attempts come from the local store and no host has
    // to answer.
    auto* none = qobject_cast<NoData*>(empty->pane()->current());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->message(), QString::fromUtf8(TestPassAttempts::kNoAttempts));
    // The empty screen has to leave first. The next open waits for the same route name, which a
    // screen still on top would satisfy at once.
    nav.pop();
    testing_support::spin(50ms);

    QFile file(
        QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/test_pass_root/bodies/test_titles_811.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json titles = Json::parse(file.readAll().toStdString())["test_titles"];
    // The second title is stored first. The cards then read Pass Mock 2, Pass Mock 1, which
    // neither the file's order nor an order by name would give.
    LocalRepo::addAttemptedTest(titles[1]);
    LocalRepo::addAttemptedTest(titles[0]);
    auto* screen = open<TestPassAttempts>(app::TestPassAttemptsRoute{});
    ASSERT_EQ(screen->cards().size(), 2u);
    EXPECT_TRUE(shows(screen->cards()[0], u"Pass Mock 2"_qs));
    EXPECT_TRUE(shows(screen->cards()[1], u"Pass Mock 1"_qs));
    EXPECT_TRUE(server.requests().empty());
    quiz_pictures::take(nav, u"test-pass-attempts"_qs);

    // The first card's window lines ("Test hasn't started yet", the "Live on" box, the attempts
    // left) and every other text show whole inside their cards at a phone's, a tablet's and a
    // desktop's size.
    EXPECT_FALSE(screen->cards()[0]->message().isEmpty());
    EXPECT_FALSE(screen->cards()[0]->liveLabel().isEmpty());
    EXPECT_FALSE(screen->cards()[0]->footer().isEmpty());
    for (const QSize size : {QSize(390, 844), QSize(834, 1194), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        // The override and the window get the same size, so that rules asking Responsive and the
        // layout itself agree. The loop then runs 100 ms for the cards to settle before they are
        // measured.
        platform::Responsive::instance().setOverrideSize(size);
        nav.resize(size);
        testing_support::spin(100ms);
        for (const TestTitleCard* card : screen->cards())
            EXPECT_EQ(clippedTexts(card).join(u" | "_qs).toStdString(), "");
    }
    // Taken before the override is cleared, while the window still has the last size of the loop,
    // 1280 by 800.
    EXPECT_TRUE(nav.grab().save(testing_support::artefactDir(u"quizzes"_qs) +
                                u"/test-pass-attempts-1280x800.png"_qs));
    // Responsive is a shared instance, so an override left in place would reach the tests that run
    // after this one.
    platform::Responsive::instance().clearOverrideSize();
}

// The device clock agrees with network time.
class ClockAgrees : public NetworkTime {
public:
    // Ends at once with an offset of 0 whatever date it is given, and sends no request that would
    // show up in a host's log.
    QCoro::Task<std::int64_t> offsetMs(QDateTime) override { co_return 0; }
};

// A test the student took again from the attempts list starts on the test-pass host, as its
// series' tests do (whose whole track the track tests follow); the institute hears nothing of it.
TEST_F(TestPassScreensTest, AReattemptStartsOnThePassHost) {
    NetworkTime::setShared(std::make_unique<ClockAgrees>());
    // The pass host turns the start away, so the instructions (a web page) stay closed.
    passServer.addRoute("GET", "Test_Series/check_test_attempts",
                        SandboxResponse::json({{"status", 500}, {"message", "No attempts left"}}, 500));
    QFile file(
        QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/test_pass_root/bodies/test_titles_811.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // As a recorded attempt is stored.
    Json test = Json::parse(file.readAll().toStdString())["test_titles"][0];
    // The flags and ids are written into the sandbox's title before it is stored, as the list
    // shows what the store holds. The card is then expected to offer the two buttons of a finished
    // test.
    test["is_test_attempted"] = true;
    test["is_completed"] = true;
    test["test_series_id"] = "811";
    test["test_subject_id"] = "8111";
    LocalRepo::addAttemptedTest(test);
    auto* screen = open<TestPassAttempts>(app::TestPassAttemptsRoute{});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cards().size(), 1u);
    EXPECT_EQ(screen->cards()[0]->buttons(), (QStringList{u"Reattempt"_qs, u"View Result"_qs}));
    screen->cards()[0]->button(u"Reattempt"_qs)->click();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return asked(passServer, "Test_Series/check_test_attempts") == 1u; }, 10s));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return platform::SnackBarHost::of(&nav)->isShowing(); }, 10s));
    EXPECT_EQ(nav.topRouteName(), u"TestPassAttempts"_qs);
    for (const auto& request : passServer.requests())
        EXPECT_EQ(request.param("client_api_url"), env->alias.toStdString()) << request.path;
    // front() is reached only when the check fails, and then the log has an entry; on success the
    // streamed part is not evaluated.
    EXPECT_TRUE(server.requests().empty()) << server.requests().front().path;
}

// A test-pass session as a student makes it, counted by host: each screen asks for each of its
// lists once, every request about the pass goes to the test-pass host with the institute's own
// address in "client_api_url", and the institute hears nothing of the pass.
TEST_F(TestPassScreensTest, ASessionAsksEachListOnceAndOnlyOfItsHost) {
    using Counts = std::map<std::string, std::size_t>;
    // How far into each host's log the earlier steps have read; the next step starts counting at
    // this index.
    std::size_t passSeen = 0;
    std::size_t homeSeen = 0;
    // The requests each host received since the last step, by path, printed for the record.
    const auto step = [&](const char* name) {
        Counts pass;
        Counts home;
        // Copies of the logs, so that the counting and the new marks below work on the same list;
        // a request that arrives meanwhile falls into the next step.
        const auto passAll = passServer.requests();
        const auto homeAll = server.requests();
        for (std::size_t i = passSeen; i < passAll.size(); ++i) ++pass[std::string(passAll[i].routePath())];
        for (std::size_t i = homeSeen; i < homeAll.size(); ++i) ++home[std::string(homeAll[i].routePath())];
        // Moves the marks, so each call uses up what it reports. Opening the catalogue logs two
        // requests, for instance, and the category tap is then counted from index 2.
        passSeen = passAll.size();
        homeSeen = homeAll.size();
        std::string line = std::string("requests on ") + name + ":";
        for (const auto& [path, count] : pass) line += " test-pass " + path + " x" + std::to_string(count);
        for (const auto& [path, count] : home) line += " institute " + path + " x" + std::to_string(count);
        std::cout << line << std::endl;
        return std::pair{pass, home};
    };

    auto* screen = open<TestPassScreen>(app::TestPassScreenRoute{.title = u"Pass"_qs, .showAppBar = true});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return screen->seriesList() && !screen->seriesList()->cards().empty(); }, 10s));
    // Runs on past the arrival of the cards, so that a second ask of the same list is counted in
    // the step that caused it.
    testing_support::spin(200ms);
    auto [pass, home] = step("opening the catalogue");
    EXPECT_EQ(pass, (Counts{{"get/get_testseries_exams", 1}, {"get/test_series", 1}}));
    EXPECT_EQ(home, Counts{});

    screen->categoryCards()[1]->click();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return titles(screen->seriesList()->cards()) == QStringList{u"821"_qs}; }, 10s));
    testing_support::spin(200ms);
    std::tie(pass, home) = step("a category tap");
    EXPECT_EQ(pass, (Counts{{"get/test_series", 1}}));
    EXPECT_EQ(home, Counts{});

    screen->categoryCards()[0]->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->seriesList()->cards().size() == 2u; }, 10s));
    testing_support::spin(200ms);
    // Called for its effect on the marks: whatever this tap asked stays out of the counts of the
    // series tap.
    step("back to the first category");
    ASSERT_TRUE(openFirstSeries(screen));
    testing_support::spin(200ms);
    std::tie(pass, home) = step("a series tap to its tests");
    EXPECT_EQ(pass, (Counts{{"get/test_titleV2", 1}, {"get/testseries_subjects", 1}}));
    EXPECT_EQ(home, Counts{});

    auto* attempts = open<TestPassAttempts>(app::TestPassAttemptsRoute{});
    ASSERT_NE(attempts, nullptr);
    testing_support::spin(200ms);
    std::tie(pass, home) = step("the attempts list");
    EXPECT_EQ(pass, Counts{});
    EXPECT_EQ(home, Counts{});

    for (const auto& request : passServer.requests())
        EXPECT_EQ(request.param("client_api_url"), env->alias.toStdString()) << request.path;
    std::cout << "requests by host in the session: test-pass " << passServer.requests().size()
              << ", institute " << server.requests().size() << std::endl;
    EXPECT_TRUE(server.requests().empty()) << "no request of the session to the institute";
}

}  // namespace
}  // namespace test_pass_test
