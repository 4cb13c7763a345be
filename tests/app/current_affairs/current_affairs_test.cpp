/*
 * Tests the current affairs hub from its data up to its widgets. The first two tests need no
 * window: they turn a configuration block into ordered tabs, and reply JSON into records and back.
 * The rest share a fixture that sets up the cipher, the blocs and the configuration, then open
 * screens through the navigator against a sandbox server. They select a tab by index, wait for its
 * rows and check the widgets, the top route or the requests the server recorded. A test that
 * changes a reply does so before the request that should meet it, and tests that open screens in
 * turn clear the navigator in between.
 */
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QStackedWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "app/api/security.h"

#include "app/blocs/current_affairs/current_affair_sections.h"
#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/blocs/study_material/study_materials_bloc.h"
#include "app/blocs/tiles/tile_routes.h"
#include "app/config/configuration_model.h"
#include "app/helpers/kit_settings.h"
#include "app/models/ca_bytes_response.h"
#include "app/models/ca_daily_monthly_response.h"
#include "app/models/ca_videos_response.h"
#include "app/models/json_read_error.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/current_affairs_routes.h"
#include "app/screens/current_affairs/ca_video_card.h"
#include "app/screens/current_affairs/current_affair_pages.h"
#include "app/screens/current_affairs/current_affairs.h"
#include "app/screens/current_affairs/news_tile.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/quiz/daily_quiz.h"
#include "app/screens/quiz/quiz_series.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "tests/app/quiz/quiz_pictures.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/test_catalogue/catalogue_fixture.h"
#include "tools/sandbox/field_cipher.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace current_affairs_test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxResponse;
using Json = nlohmann::ordered_json;
using Page = app::CurrentAffairSortingObject::Page;

// The sandbox's configuration "data".
Json sandboxConfigurationData() {
    // The path starts from a compile-time source directory, so the result does not depend on where
    // the test is run from.
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/configuration.json"));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return one. If the file can't be opened, the parse below gets empty text and throws.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // A missing "body" or "data" does not fail here: indexing a non-const JSON value adds the key
    // with null, so the caller would be handed null.
    return Json::parse(file.readAll().toStdString())["body"]["data"];
}

// The sections switched on, each as (switch, position, title) texts of the block.
TEST(CurrentAffairSections, TabsFollowTheSwitchesPositionsAndTitles) {
    // `block` is the raw configuration as the app would receive it, `tabs` the expected pages with
    // their labels, first tab first.
    struct Case {
        const char* name;
        Json block;
        std::vector<std::pair<Page, QString>> tabs;
    };
    // Positions compare as numbers: "1", "3" and "05" give Daily, Quiz, Monthly, while as text
    // "05" would come first. With both positions at 2, Videos precedes PDF although the block
    // names PDF first, so the tie is settled by the sections' own order and not by the JSON. A
    // missing position and "x" rank alike, after PDF's 9. The value "true" does not switch a
    // section on, as "1" does.
    const std::vector<Case> cases{
        {"positions order the tabs",
         {{"QUIZ_IN_CURRENT_AFFAIRS", "1"},
          {"QUIZ_CURRENT_AFFAIRS_POSITION", "0"},
          {"BYTES_IN_CURRENT_AFFAIRS", "1"},
          {"BYTES_CURRENT_AFFAIRS_POSITION", "1"},
          {"VIDEOS_IN_CURRENT_AFFAIRS", "0"},
          {"VIDEOS_CURRENT_AFFAIRS_POSITION", "0"}},
         {{Page::quiz, u"Quiz"_qs}, {Page::bytes, u"Bytes"_qs}}},
        {"equal positions keep the table's order",
         {{"PDF_IN_CURRENT_AFFAIRS", "1"},
          {"PDF_CURRENT_AFFAIRS_POSITION", "2"},
          {"VIDEOS_IN_CURRENT_AFFAIRS", "1"},
          {"VIDEOS_CURRENT_AFFAIRS_POSITION", "2"}},
         {{Page::videos, u"Videos"_qs}, {Page::pdf, u"PDF"_qs}}},
        {"an empty title is an empty label, an absent one the default",
         {{"DAILY_IN_CURRENT_AFFAIRS", "1"},
          {"DAILY_CURRENT_AFFAIRS_POSITION", "1"},
          {"DAILY_IN_CURRENT_AFFAIRS_TITLE", ""},
          {"MONTHLY_IN_CURRENT_AFFAIRS", "1"},
          {"MONTHLY_CURRENT_AFFAIRS_POSITION", "05"},
          {"MONTHLY_IN_CURRENT_AFFAIRS_TITLE", nullptr},
          {"QUIZ_IN_CURRENT_AFFAIRS", "1"},
          {"QUIZ_CURRENT_AFFAIRS_POSITION", "3"},
          {"QUIZ_IN_CURRENT_AFFAIRS_TITLE", "Weekly Quiz"}},
         {{Page::daily, QString()}, {Page::quiz, u"Weekly Quiz"_qs}, {Page::monthly, u"Monthly"_qs}}},
        {"a section without a whole-number position comes last",
         {{"BYTES_IN_CURRENT_AFFAIRS", "1"},
          {"VIDEOS_IN_CURRENT_AFFAIRS", "1"},
          {"VIDEOS_CURRENT_AFFAIRS_POSITION", "x"},
          {"PDF_IN_CURRENT_AFFAIRS", "1"},
          {"PDF_CURRENT_AFFAIRS_POSITION", "9"}},
         {{Page::pdf, u"PDF"_qs}, {Page::bytes, u"Bytes"_qs}, {Page::videos, u"Videos"_qs}}},
        {"every switch off", {{"BYTES_IN_CURRENT_AFFAIRS", "0"}, {"QUIZ_IN_CURRENT_AFFAIRS", "true"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Collecting page and label pairs lets a single comparison cover the number of tabs, their
        // order and their titles.
        std::vector<std::pair<Page, QString>> tabs;
        for (const auto& tab : app::currentAffairTabs(app::CurrentAffairsRemoteConfig::fromJson(c.block)))
            tabs.emplace_back(tab.page, tab.label);
        EXPECT_EQ(tabs, c.tabs);
    }
}

// The replies are strict: every key required and of its kind; the writers give the keys back.
TEST(CurrentAffairRecords, EveryKeyIsRequiredAndWrittenBackInOrder) {
    // Counts and flags such as "views" and "live_status" are texts here, while "status" and
    // "total" in the reply around them are numbers. The reader keeps the two kinds apart, as the
    // "views as a number" case below shows.
    const Json video = Json::parse(R"({"id": "31", "link": "", "title": "Week", "date_and_time": "2026-12-14",
        "live_status": "0", "download_link": "", "views": "1", "likes": "2", "videoid": "abc",
        "published": "2026-12-14 18:00:00", "duration": "12:40"})");
    const Json videos{
        {"status", 200}, {"msg", ""}, {"data", Json::array({video})}, {"message", "ok"}, {"total", 1}};
    const app::CaVideosResponse read = app::CaVideosResponse::fromJson(videos);
    EXPECT_EQ(read.data.at(0).published, QDateTime(QDate(2026, 12, 14), QTime(18, 0)));
    Json written = read.toJson();
    // The writer does not repeat the date as it was read: "2026-12-14 18:00:00" comes back with a
    // T and milliseconds.
    EXPECT_EQ(written["data"][0]["published"], "2026-12-14T18:00:00.000");
    // Puts the original text back so that this known difference does not hide others in the
    // whole-reply comparison. "date_and_time" gets no such treatment and must come back as the
    // text it was.
    written["data"][0]["published"] = video["published"];
    // Objects of ordered_json compare as sequences, so keys written in another order fail here
    // even when their values are equal.
    EXPECT_EQ(written, videos);

    const Json digest = Json::parse(R"({"id": "11", "title": "Daily", "title_hi": "", "date_and_time":
        "2026-12-16 07:00:00", "pdf_link": "a.pdf", "type": "1", "enable": "1"})");
    const Json digests{{"status", 200}, {"message", "ok"}, {"data", Json::array({digest})}, {"total", 1}};
    // A bytes reply is complete without a "total", unlike a digest reply, which is refused without
    // one below.
    const Json byte = Json::parse(R"({"id": "1", "language": "", "image_url": "b.png",
        "added_on": "2026-12-16 08:00:00"})");
    const Json bytes{{"status", 200}, {"message", "ok"}, {"data", Json::array({byte})}};
    EXPECT_EQ(app::CaDailyMonthlyResponse::fromJson(digests).data.at(0).type, "1");
    EXPECT_EQ(app::CaBytesResponse::fromJson(bytes).data.at(0).imageUrl, "b.png");

    // `read` builds the damaged reply and parses it only when called, so the exception is raised
    // inside EXPECT_THROW and not while the table is being made.
    struct Broken {
        const char* name;
        std::function<void()> read;
    };
    // Takes the reply by value, so the intact one is left as it was for the following cases. It
    // reaches only into the first record, not the reply's own keys.
    const auto without = [](Json reply, const char* key) {
        reply["data"][0].erase(key);
        return reply;
    };
    // Works on a copy too. The keys passed below already exist, so the value is replaced in place
    // and the key is not added anew.
    const auto with = [](Json reply, const char* key, Json value) {
        reply["data"][0][key] = std::move(value);
        return reply;
    };
    for (const Broken& broken : std::vector<Broken>{
             {"a video without its id", [&] { app::CaVideosResponse::fromJson(without(videos, "videoid")); }},
             {"views as a number", [&] { app::CaVideosResponse::fromJson(with(videos, "views", 1)); }},
             {"a digest with a null date",
              [&] { app::CaDailyMonthlyResponse::fromJson(with(digests, "date_and_time", nullptr)); }},
             {"digests without a total",
              [&] {
                  // "total" belongs to the reply and not to a record, so `without` can't remove it
                  // and the copy is made by hand.
                  Json reply = digests;
                  reply.erase("total");
                  app::CaDailyMonthlyResponse::fromJson(reply);
              }},
             {"a byte that is not a date",
              [&] { app::CaBytesResponse::fromJson(with(bytes, "added_on", "soon")); }},
         }) {
        SCOPED_TRACE(broken.name);
        // The type matters: a plain exception from the JSON library escaping the reader would fail
        // the case.
        EXPECT_THROW(broken.read(), app::JsonReadError);
    }
}

// The hub of the sandbox's configuration on the sandbox's lists, with the three root machines
// its pages use.
class CurrentAffairsTest : public test_catalogue_test::CatalogueTest {
protected:
    // The base class is set up before the server and providers are used. The configuration is
    // stored before the test body runs, so a test that wants another one must replace it before it
    // opens the hub.
    void SetUp() override {
        CatalogueTest::SetUp();
        const auto& keys = app::Security::settingsKeys();
        // The sandbox enciphers with the keys the app itself reads from its settings, so both
        // sides agree. The key is passed as it is and the IV as base64 text. With other keys, the
        // video id checked further down would not come out readable.
        server.setFieldCipher(
            sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
        // The blocs are given as factories that capture the fixture, so `network` is read when a
        // factory is called and not at this point.
        providers.provide<app::CurrentAffairsBloc>(
            [this] { return std::make_shared<app::CurrentAffairsBloc>(network); });
        providers.provide<app::DailyQuizBloc>(
            [this] { return std::make_shared<app::DailyQuizBloc>(network); });
        providers.provide<app::StudyMaterialsBloc>(
            [this] { return std::make_shared<app::StudyMaterialsBloc>(network); });
        app::LocalRepo::setConfiguration(app::ConfigurationModel::fromServerJson(sandboxConfigurationData()));
    }
    // Navigates from `below`, which must therefore still be a live widget in the navigator.
    // Returns null after a recorded, non-fatal failure when the top screen is not the hub, so
    // callers check the result before using it.
    app::CurrentAffairs* openHub() {
        app::navigate(below, app::CurrentAffairsRoute{.title = u"Current Affairs"_qs});
        auto* hub = top<app::CurrentAffairs>();
        EXPECT_TRUE(hub);
        return hub;
    }
    // Moves the tab controller directly instead of clicking, then lets the event loop run briefly
    // so the page can be made. The hub must have a tab layout, which it lacks when no section is
    // switched on.
    static void select(app::CurrentAffairs* hub, int index) {
        hub->tabLayout()->controller()->setIndex(index);
        testing_support::spin(20ms);
    }
    // Gives null both for a tab that has not been shown yet and for a page of another type. The
    // index follows the configured order, in the sandbox 0 for Daily up to 5 for Quizzes.
    template <typename T>
    static T* page(app::CurrentAffairs* hub, int index) {
        return qobject_cast<T*>(hub->page(index));
    }
    // A null page does not crash; it uses up the five seconds and returns false. The pointer is
    // not looked up again while waiting, so the tab has to be selected first. The count must match
    // exactly, so extra rows fail as well.
    static bool waitForRows(app::CurrentAffairPage* page, std::size_t count) {
        return testing_support::waitUntil([&] { return page && page->rows().size() == count; }, 5s);
    }
};

// The sandbox's six tabs in their order; a tab's page is made when first shown and kept, one
// request per list; Daily and Monthly each take their own kind of the one digest list.
TEST_F(CurrentAffairsTest, TabsAreMadeWhenFirstShownAndKeepTheirLists) {
    app::CurrentAffairs* hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->tabLabels(),
              (QStringList{u"Daily"_qs, u"Monthly"_qs, u"Videos"_qs, u"Bytes"_qs, u"PDF"_qs, u"Quizzes"_qs}));
    EXPECT_EQ(hub->tabLayout()->title(), u"Current Affairs"_qs);
    auto* daily = page<app::CurrentAffairPage>(hub, 0);
    ASSERT_TRUE(daily);
    // Opening the hub makes the first page alone; the other five stay null until they are
    // selected.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(hub->page(i)) << i;
    ASSERT_TRUE(waitForRows(daily, 2));
    EXPECT_EQ(qobject_cast<app::NewsTile*>(daily->rows()[0])->objectName(), u"NewsTile"_qs);
    quiz_pictures::take(nav, u"current-affairs"_qs);

    select(hub, 1);
    auto* monthly = page<app::CurrentAffairPage>(hub, 1);
    ASSERT_TRUE(waitForRows(monthly, 2));
    select(hub, 2);
    auto* videos = page<app::CurrentAffairPage>(hub, 2);
    ASSERT_TRUE(waitForRows(videos, 2));
    // The deciphered id gives the video site's picture.
    auto* card = qobject_cast<app::CAVideoCard*>(videos->rows()[0]);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->videoId(), u"ca-week-50"_qs);
    // The expected address is built from the configured host, so the check holds whichever host
    // the settings name.
    EXPECT_EQ(card->thumbnail(),
              app::KitSettings::current().videoThumbnailHost + u"/vi/ca-week-50/maxresdefault.jpg"_qs);
    quiz_pictures::take(nav, u"current-affairs-videos"_qs);
    select(hub, 3);
    ASSERT_TRUE(waitForRows(page<app::CurrentAffairPage>(hub, 3), 2));
    // Goes from 3 to 5, so the PDF tab at 4 is not opened in this test.
    select(hub, 5);
    auto* quizzes = page<app::CurrentAffairQuiz>(hub, 5);
    ASSERT_TRUE(waitForRows(quizzes, 2));

    // Back on Daily: the same page, nothing asked again.
    select(hub, 0);
    // A request that should not happen can't be waited for, so this leaves time for a wrong repeat
    // to reach the server before the counts are taken.
    testing_support::spin(100ms);
    // Compares pointers: an equal page made anew would fail.
    EXPECT_EQ(hub->page(0), daily);
    // Daily and Monthly read the same endpoint but don't share the reply: 1 request from each
    // makes 2.
    EXPECT_EQ(requests("get/currentaffairs").size(), 2u) << "one per digest tab";
    EXPECT_EQ(requests("get/examspecialv2").size(), 1u);
    EXPECT_EQ(requests("get/current_affairs_byte").size(), 1u);
    ASSERT_EQ(requests("get/quiztitles").size(), 1u);
    // The quizzes come from the quiz titles endpoint, narrowed to this section by the parameter.
    EXPECT_EQ(requests("get/quiztitles")[0].param("uniqueexam"), "current affairs");

    // A quiz's arrow opens its questions after the wait.
    select(hub, 5);
    // `quizzes` is still valid although other tabs were shown since, because the hub keeps its
    // pages.
    qobject_cast<app::QuizCard*>(quizzes->rows()[0])->forwardButton()->click();
    EXPECT_TRUE(waitForTop(u"QuizQuestionsPage"_qs));
}

// The shorts tile opens the bytes on their own: the hub's pager in the tile's titled frame, one
// request, turned by the wheel and the keys.
TEST_F(CurrentAffairsTest, TheShortsTileOpensTheBytesPager) {
    // A remote tile of type `shorts` is enough to find the screen; its title travels along and
    // ends up in the app bar.
    app::TileModel tile;
    tile.type = app::TileType::shorts;
    tile.title = "Bytes Today";
    tile.remote = true;
    const std::optional<app::ScreenTarget> target =
        app::TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile);
    ASSERT_TRUE(target);
    QWidget* screen = open(target->name, target->args);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(qobject_cast<app::PlaceholderScreen*>(screen)) << "a page of its own";
    auto* frame = qobject_cast<app::CustomScaffold*>(screen);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->appBar());
    EXPECT_EQ(frame->appBar()->title(), u"Bytes Today"_qs);
    // The bytes page sits somewhere inside the frame, so it is searched for. If it is missing the
    // pointer is null and the wait below fails.
    auto* bytes = screen->findChild<app::CurrentAffairBytes*>();
    ASSERT_TRUE(waitForRows(bytes, 2));
    auto* pager = screen->findChild<QStackedWidget*>(u"bytesPager"_qs);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->currentIndex(), 0);
    quiz_pictures::take(nav, u"current-affairs-bytes"_qs);

    // An angle of -120 is one notch of a common wheel, turned towards the user, and should turn
    // one page.
    QWheelEvent down(QPointF(10, 10), pager->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the index can be checked at once without
    // running the event loop.
    QApplication::sendEvent(pager, &down);
    EXPECT_EQ(pager->currentIndex(), 1);
    // With 2 rows the last index is 1, so a second notch must neither go past the end nor wrap
    // round to 0.
    QApplication::sendEvent(pager, &down);
    EXPECT_EQ(pager->currentIndex(), 1) << "the last page stays";
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(pager, &up);
    EXPECT_EQ(pager->currentIndex(), 0);
    // Turning pages works on the list already loaded: 1 request in spite of three events.
    EXPECT_EQ(requests("get/current_affairs_byte").size(), 1u);
}

// Tab reaches the quiz series' cards and the hub's tiles, video cards and quiz arrows, and Return
// opens what a tap opens.
TEST_F(CurrentAffairsTest, TabAndReturnOpenWhatATapOpens) {
    testing_support::ScreenStandIn<app::MainQuizTitleRoute> quizzes;
    testing_support::ScreenStandIn<app::TestSeriesSubjectsRoute> subjects;
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> viewer;
    testing_support::ScreenStandIn<app::PlayerOneYoutubeRoute> player;
    nav.activateWindow();
    // Qt reports a focus widget only while the application has an active window, so the Tab
    // presses below depend on this.
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &nav; }));
    // Builds a check that walks from the focused widget up through its parents. It is needed where
    // focus lands on a button inside a card and not on the card itself. The class name is compared
    // with Qt's own, so it needs its namespace.
    const auto inside = [](const char* className) {
        return [className](QWidget* focused) {
            for (QWidget* at = focused; at; at = at->parentWidget())
                if (at->inherits(className)) return true;
            return false;
        };
    };
    // `reached` recognises the widget that Tab should arrive at. `opens` lists the acceptable
    // routes, because the first quiz series card may lead to either of two screens.
    struct Case {
        const char* name;
        std::function<bool()> open;  // opens the screen and waits for its rows
        std::function<bool(QWidget*)> reached;
        QStringList opens;
    };
    const std::vector<Case> cases{
        {"a quiz series card",
         [&] {
             auto* screen = qobject_cast<app::QuizSeries*>(open(app::QuizSeriesRoute{}));
             return screen && testing_support::waitUntil([&] { return screen->series().size() >= 10u; }, 5s);
         },
         [](QWidget* focused) { return focused->inherits("app::QuizSeriesCard"); },
         {u"MainQuizTitle"_qs, u"TestSeriesSubjects"_qs}},
        {"a daily digest tile",
         [&] {
             app::CurrentAffairs* hub = openHub();
             return hub && waitForRows(page<app::CurrentAffairPage>(hub, 0), 2);
         },
         [](QWidget* focused) { return focused->inherits("app::NewsTile"); },
         {u"MyPDFViewer"_qs}},
        {"a video card's play button",
         [&] {
             app::CurrentAffairs* hub = openHub();
             if (!hub) return false;
             select(hub, 2);
             return waitForRows(page<app::CurrentAffairPage>(hub, 2), 2);
         },
         [&](QWidget* focused) {
             return qobject_cast<QPushButton*>(focused) && inside("app::CAVideoCard")(focused);
         },
         {u"PlayerOneYoutube"_qs}},
        {"a quiz's arrow",
         [&] {
             app::CurrentAffairs* hub = openHub();
             if (!hub) return false;
             select(hub, 5);
             return waitForRows(page<app::CurrentAffairPage>(hub, 5), 2);
         },
         [&](QWidget* focused) {
             return qobject_cast<QPushButton*>(focused) && inside("app::QuizCard")(focused);
         },
         {u"QuizQuestionsPage"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.open());
        testing_support::spin(450ms);  // past the slide-in
        QWidget* focused = nullptr;
        // Focus is checked before Tab is pressed, so a widget focused from the start counts.
        // `focused` is cleared after each press, so running out of tries leaves null for the
        // assertion below. With 80 checks, the target has to be reached within 79 presses.
        for (int i = 0; i < 80; ++i) {
            focused = QApplication::focusWidget();
            if (focused && c.reached(focused)) break;
            // With nothing focused yet, the key goes to the window, which starts the focus chain.
            QTest::keyClick(focused ? focused : &nav, Qt::Key_Tab);
            focused = nullptr;
        }
        ASSERT_TRUE(focused) << "Tab never reaches it";
        QTest::keyClick(focused, Qt::Key_Return);
        // Before Return takes effect the top route is the screen under test, which is not in
        // `opens`, so the wait can't succeed too early.
        ASSERT_TRUE(testing_support::waitUntil([&] { return c.opens.contains(nav.topRouteName()); }, 10s))
            << nav.topRouteName().toStdString();
        (void)nav.replaceAll(below = new QLabel(u"below"_qs), u"Below"_qs);
        // The stack has just been replaced by a new `below`, from which the next case navigates;
        // this lets the change settle first.
        testing_support::spin(30ms);
    }
}

// Only monthly digests: the Daily tab shows an empty list, not "No Daily"; no digest at all
// says "No Daily".
TEST_F(CurrentAffairsTest, DailyAndMonthlySplitTheOneDigestList) {
    // Type "2" puts the digest under Monthly, while a daily one carries "1" as in the link test
    // below.
    const Json digest = Json::parse(R"({"id": "21", "title": "November", "title_hi": "", "date_and_time":
        "2026-12-01 07:00:00", "pdf_link": "n.pdf", "type": "2", "enable": "1"})");
    server.addRoute("GET", "get/currentaffairs",
                    SandboxResponse::json(
                        {{"status", 200}, {"message", "ok"}, {"data", Json::array({digest})}, {"total", 1}}));
    app::CurrentAffairs* hub = openHub();
    ASSERT_TRUE(hub);
    auto* daily = page<app::CurrentAffairPage>(hub, 0);
    // An empty list looks the same before and after the reply, so there are no rows to wait for.
    // The test waits for the request instead, then allows 200 ms for the reply to be shown.
    ASSERT_TRUE(testing_support::waitUntil([&] { return requests("get/currentaffairs").size() == 1; }));
    testing_support::spin(200ms);
    EXPECT_TRUE(daily->rows().empty());
    // The reply did hold a digest, just none for this tab, so the pane shows neither the "no data"
    // view nor a failure.
    EXPECT_FALSE(qobject_cast<app::NoData*>(daily->pane()->current()));
    EXPECT_FALSE(qobject_cast<app::LoadFailureView*>(daily->pane()->current()));
    select(hub, 1);
    ASSERT_TRUE(waitForRows(page<app::CurrentAffairPage>(hub, 1), 1));
    // Closes the hub together with its loaded pages, so the next one asks again and meets the new
    // reply.
    nav.pop();
    testing_support::spin(30ms);

    server.addRoute(
        "GET", "get/currentaffairs",
        SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}, {"total", 0}}));
    hub = openHub();
    daily = page<app::CurrentAffairPage>(hub, 0);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(daily->pane()->current()); }));
    // Here the whole reply is empty, which is what separates this message from the silent empty
    // list above.
    EXPECT_EQ(qobject_cast<app::NoData*>(daily->pane()->current())->message(), u"No Daily"_qs);
}

// ".pdf" exactly opens the PDF viewer on the digest; anything else, capitals too, the web page.
TEST_F(CurrentAffairsTest, OnlyALowerCasePdfLinkOpensThePdfViewer) {
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> viewer;
    testing_support::ScreenStandIn<app::MyWebViewRoute> web;
    struct Case {
        const char* link;
        const char* opens;
    };
    // The link has to end in ".pdf": "today.pdf?page=2" contains it but ends in "page=2", so it
    // goes to the web page.
    for (const Case& c : {Case{"https://example.org/news/today.pdf", "MyPDFViewer"},
                          Case{"https://example.org/news/TODAY.PDF", "MyWebView"},
                          Case{"https://example.org/news/today.pdf?page=2", "MyWebView"},
                          Case{"https://example.org/news/today", "MyWebView"}}) {
        SCOPED_TRACE(c.link);
        // The digest is filled in by hand, so the choice of screen is tested without the hub or a
        // server reply.
        app::CaDailyMonthlyData digest;
        digest.id = "11";
        digest.title = "Today";
        digest.pdfLink = c.link;
        digest.type = "1";
        auto* tile = new app::NewsTile(digest, below);
        tile->open();
        ASSERT_TRUE(waitForTop(QString::fromLatin1(c.opens)));
        // Comparing through std::string matters: == on two `const char*` would compare addresses
        // and not the texts.
        if (std::string(c.opens) == "MyPDFViewer") {
            ASSERT_TRUE(viewer.last());
            EXPECT_EQ(viewer.last()->url, QString::fromLatin1(c.link));
            EXPECT_EQ(viewer.last()->title, u"Today"_qs);
            EXPECT_EQ(viewer.last()->id, u"11"_qs);
            EXPECT_FALSE(viewer.last()->saveFlag) << "no save flag";
        } else if (std::string(c.opens) == "MyWebView") {
            ASSERT_TRUE(web.last());
            EXPECT_EQ(web.last()->url, QString::fromLatin1(c.link));
        } else {
            EXPECT_EQ(topArgs().value(u"url"_qs), QString::fromLatin1(c.link));
        }
        nav.pop();
        testing_support::spin(30ms);
        // The tile's parent `below` lives on through the rounds, so each tile is deleted here,
        // after the screen it opened has been closed.
        delete tile;
    }
}

// A failed list shows its own tab's failure with Retry, which asks again; the other tabs go on.
TEST_F(CurrentAffairsTest, AFailedTabOffersRetryAndTheOthersKeepTheirLists) {
    // Set before the hub opens, so the first request for videos fails. The two digest tabs use
    // another endpoint and are not affected.
    server.addRoute("GET", "get/examspecialv2", SandboxResponse::json({{"status", 500}}, 500));
    app::CurrentAffairs* hub = openHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(waitForRows(page<app::CurrentAffairPage>(hub, 0), 2));
    select(hub, 2);
    auto* videos = page<app::CurrentAffairPage>(hub, 2);
    ASSERT_TRUE(videos);
    app::LoadFailureView* failure = nullptr;
    // The condition also stores the view it finds, so `failure` points to the one whose Retry
    // button is clicked below.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return (failure = qobject_cast<app::LoadFailureView*>(videos->pane()->current())) != nullptr;
    }));
    select(hub, 1);
    ASSERT_TRUE(waitForRows(page<app::CurrentAffairPage>(hub, 1), 2)) << "another list is not the failed one";

    // Returning to the tab shows the kept page with the same failure view, so `failure` is still
    // valid.
    select(hub, 2);
    // The good reply must be in place before the click, or Retry would meet the 500 again. It is
    // empty but has all five keys, since a missing one would be a read error and not an empty
    // list.
    server.addRoute(
        "GET", "get/examspecialv2",
        SandboxResponse::json(Json::parse(R"({"status": 200, "msg": "", "message": "ok", "total": 0,
                                                          "data": []})")));
    failure->retryButton()->click();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(videos->pane()->current()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(videos->pane()->current())->message(),
              u"No Current Affair Videos"_qs);
    // The failed request and the retry make 2; leaving the tab and coming back adds none.
    EXPECT_EQ(requests("get/examspecialv2").size(), 2u);
}

// Nothing switched on: the title and the way back, no tab.
TEST_F(CurrentAffairsTest, NoSectionLeavesTheTitleAndNoTab) {
    // A default configuration replaces the sandbox's from SetUp, and has to do so before the hub
    // is opened.
    app::LocalRepo::setConfiguration(app::ConfigurationModel{});
    app::CurrentAffairs* hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->tabLabels().isEmpty());
    // Without sections there is no tab layout at all, so `select` must not be called on this hub.
    EXPECT_FALSE(hub->tabLayout());
    // Leaves time for an unwanted request to show up before checking that there was none.
    testing_support::spin(100ms);
    EXPECT_TRUE(requests("get/currentaffairs").empty());
}

}  // namespace
}  // namespace current_affairs_test
