#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <optional>

#include "app/screens/store/store_card.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/models/json_read_error.h"
#include "app/models/search_product_model.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/search/search.h"
#include "app/screens/study_material/notes2_actions.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/no_data.h"
#include "app/ui/primary_button.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/tab_layout.h"
#include "app/screens/routes/test_series_routes.h"
#include "tests/app/home_extras/home_extras_fixture.h"
#include "tests/app/support/list_scroll.h"
#include "tests/app/support/screen_stand_in.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/store_routes.h"

namespace home_extras_test {
namespace {

// Carries no paid flag and no rating, which lets the model test check how missing values are read.
Json product(const std::string& id) {
    return Json{{"id", id},       {"title", "Book " + id},           {"mrp", "500"},
                {"price", "400"}, {"price_without_shipping", "350"}, {"shipping_price", "50"},
                {"image", ""},    {"description", "A book"}};
}
Json course(const std::string& id) { return Json{{"id", id}, {"course_name", "Course " + id}}; }
Json series(const std::string& id) { return Json{{"id", id}, {"title", "Series " + id}, {"logo", ""}}; }
Json subject(const std::string& id) {
    return Json{{"subjectid", id},
                {"subject_name", "Maths"},
                {"subject_logo", ""},
                {"sortingparam", "1"},
                {"is_paid", 0}};
}

// A missing paid flag is read as the text "null", while the number 1 becomes the text "1". The
// rating keeps the type it came with: the text "4.5" stays text, and a missing one becomes the
// number 0.
TEST(SearchProductModelTest, RequiredTextsAndItsOwnReadings) {
    const auto read = app::SearchProductModel::fromJson(product("7"));
    EXPECT_EQ(read.isPaid, "null");
    EXPECT_EQ(read.avgRating, Json(0));
    EXPECT_EQ(read.metaTitle, "");
    EXPECT_TRUE(read.featuredDiscounts.empty());
    Json paid = product("7");
    paid["is_paid"] = 1;
    paid["avg_rating"] = "4.5";
    EXPECT_EQ(app::SearchProductModel::fromJson(paid).isPaid, "1");
    EXPECT_EQ(app::SearchProductModel::fromJson(paid).avgRating, Json("4.5"));
    // The writer's order starts id, title, cost_price, mrp and ends with the conditions.
    const Json written = read.toJson();
    // Key order can be checked because Json here is the ordered variant, which keeps keys as they
    // were inserted. A plain nlohmann::json would sort them by name.
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ(std::next(written.begin(), 2).key(), "cost_price");
    EXPECT_EQ(std::prev(written.end()).key(), "terms_and_conditions_pdf");
    // The id is required: without it the reader throws and does not fall back to an empty text.
    Json noId = product("7");
    noId.erase("id");
    EXPECT_THROW(app::SearchProductModel::fromJson(noId), app::JsonReadError);
}

class SearchTest : public HomeExtrasTest {
protected:
    // The session's "501" appears again as the user id in the search request. The test series bloc
    // is provided because tapping a series looks up its subjects through it.
    void SetUp() override {
        HomeExtrasTest::SetUp();
        storeSession("501");
        providers.provide<app::TestSeriesBloc>(
            [this] { return std::make_shared<app::TestSeriesBloc>(network); });
    }

    // The series' screens stand in: what the search hands them is what counts here.
    testing_support::ScreenStandIn<app::MainTestTitleRoute> m_tests;
    testing_support::ScreenStandIn<app::TestSeriesSubjectsRoute> m_subjects;

    app::Search* open() { return openScreen(new app::Search, u"Search"_qs); }

    // The search is started by the Return key, after the text is in the field.
    void submit(app::Search* screen, const QString& text) {
        screen->field()->setText(text);
        QTest::keyClick(screen->field(), Qt::Key_Return);
    }

    // Waits until the screen shows something other than the loader.
    QWidget* settle(app::Search* screen) {
        // The loader is recognised by its class name as a string, so renaming or moving that class
        // would make this wait end while the loader is still showing. Content may also be null for
        // a while, which counts as not ready.
        testing_support::waitUntil([&] {
            QCoreApplication::processEvents();
            return screen->content() && !screen->content()->inherits("app::Loading");
        });
        QCoreApplication::processEvents();
        return screen->content();
    }

    // Content that is not a tab layout gives an empty list, so a test that expected tabs fails on
    // the comparison and does not crash.
    static QStringList tabTexts(QWidget* content) {
        QStringList texts;
        auto* layout = qobject_cast<app::TabLayout*>(content);
        if (!layout) return texts;
        if (auto* bar = layout->findChild<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i) texts.append(bar->tabText(i));
        return texts;
    }

    // Sets the answer for the searches that follow. The loops call it again for each case.
    void answer(Json body) {
        server.addRoute("POST", "get/search", sandbox::SandboxResponse::json(std::move(body)));
    }
};

TEST_F(SearchTest, TheQueryGoesOutInItsOrderAndTabsFollowTheirCounts) {
    // The reply also holds one entry each under "notes" and "quiz_series". Neither adds to a
    // count: Tests stays at 3 and Docs at 1.
    answer({{"status", 200},
            {"courses", Json::array({course("1")})},
            {"test_series", Json::array({series("1"), series("2"), series("3")})},
            {"products", Json::array({product("1")})},
            {"notes2", Json::array({{{"title", "Doc"}}})},
            {"notes", Json::array({{{"id", "n"}}})},
            {"quiz_series", Json::array({series("9")})}});
    app::Search* screen = open();
    submit(screen, QString());  // an empty term is searched too
    QWidget* content = settle(screen);
    ASSERT_EQ(server.requests().size(), 1u);
    // The body is parsed into the ordered Json, so the keys come out in the order in which the app
    // wrote them.
    const Json body = Json::parse(server.requests()[0].body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"search_term", "screen_name", "user_id", "exam_id", "course_id",
                                              "start"}));
    EXPECT_EQ(body["search_term"], "");
    EXPECT_EQ(body["screen_name"], "Dashboard");
    EXPECT_EQ(body["user_id"], "501");
    EXPECT_EQ(body["start"], "0");
    // Largest first; equal counts keep Tests, Courses, Batches, Products, Docs.
    EXPECT_EQ(tabTexts(content),
              (QStringList{u"Tests (3)"_qs, u"Batches (1)"_qs, u"Products (1)"_qs, u"Docs (1)"_qs}));
    // A batch is the course card, in its catalogue layout.
    auto* batches = qobject_cast<app::TabLayout*>(content)->pages()->widget(1);
    EXPECT_FALSE(batches->findChild<app::PlaceholderScreen*>());
    auto* card = batches->findChild<app::MyCourseCard*>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->expiryLabel()) << "no stored configuration: no expiry line";
    QStringList texts;
    for (auto* label : card->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(u"Course 1"_qs)) << texts.join(u", "_qs).toStdString();
}

// Every section's long list reuses the cards that scroll out for the results that come in: each
// card shows its own result, and a reused card opens the result it shows now.
TEST_F(SearchTest, ALongResultListReusesItsCardsAndAReusedCardOpensItsNewResult) {
    // What a card opens is what counts here, not the screens it opens.
    QString openedCourse;
    const testing_support::ScreenStandIn<app::KorvelViewCourseRoute> viewCourse(
        [&](const app::KorvelViewCourseRoute& route) -> QWidget* {
            openedCourse =
                QString::fromStdString(app::AllCourseData::textOf(route.course.courseName).value_or(""));
            return nullptr;
        });
    testing_support::ScreenStandIn<app::ProductInfoRoute> productPage;
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> pdfViewer;
    // A tapped series triggers this lookup. An empty list of subjects is a valid answer and lets
    // the tap run to its end.
    server.addRoute(
        "GET", "get/testseries_subjects",
        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}}));
    const auto label = [](QWidget* card, const char* name) {
        auto* shown = card->findChild<QLabel*>(QString::fromLatin1(name));
        return shown ? shown->text() : QString();
    };
    // The route of the page on top, once it is an R.
    const auto openedRoute = [this]<class R>(std::type_identity<R>) -> const R* {
        // The type_identity argument tells the lambda which R is meant, since a lambda's template
        // parameter is awkward to name in a call. If the route does not come up in time the result
        // is null, which the callers turn into an empty text, and that fails the comparison with
        // the card's title.
        if (!testing_support::waitUntil([&] { return nav.topRouteName() == R::name; })) return nullptr;
        auto* page = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        return page ? page->route<R>() : nullptr;
    };
    // Each case describes one section of the results, so the same scrolling and tapping steps can
    // run on four different kinds of card.
    struct Case {
        const char* name;
        const char* key;                         // the reply's list
        std::function<Json(int)> result;         // its result at a position
        QString title;                           // what the card at a position shows, with %1
        std::function<QString(QWidget*)> shown;  // what a card shows; empty: not a card of the section
        std::function<QString(QWidget*)> open;   // taps what opens a card: what opened
    };
    const Case cases[] = {
        {"batches", "courses", [](int i) { return course(std::to_string(i)); }, u"Course %1"_qs,
         [&](QWidget* row) {
             // The cast keeps a row of another kind from passing: it yields an empty text, which
             // matches none of the expected titles.
             return qobject_cast<app::MyCourseCard*>(row) ? label(row, "courseName") : QString();
         },
         [&](QWidget* card) {
             click(card->findChild<app::PrimaryButton*>());
             return openedCourse;
         }},
        {"products", "products", [](int i) { return product(std::to_string(i)); }, u"Book %1"_qs,
         [&](QWidget* row) {
             return qobject_cast<app::StoreCard*>(row) ? label(row, "storeCardTitle") : QString();
         },
         [&](QWidget* card) {
             click(card->findChild<QWidget*>(u"storeCardBuy"_qs));
             const auto* product = openedRoute(std::type_identity<app::ProductInfoRoute>());
             return product ? QString::fromStdString(product->product.title) : QString();
         }},
        {"documents", "notes2",
         [](int i) {
             return Json{{"id", std::to_string(i)},
                         {"title", "Doc " + std::to_string(i)},
                         {"free_status", "1"},
                         {"pdf_link", "http://127.0.0.1:9/" + std::to_string(i) + ".pdf"}};
         },
         u"Doc %1"_qs,
         [&](QWidget* row) {
             return qobject_cast<app::Notes2PdfTile*>(row) ? label(row, "notes2PdfTitle") : QString();
         },
         [&](QWidget* card) {
             // value(0) gives null for an empty list where an index would be out of range, and
             // click() then reports the missing button as a failure.
             click(qobject_cast<app::Notes2PdfTile*>(card)->actions()->buttons().value(0));
             const auto* pdf = openedRoute(std::type_identity<app::MyPDFViewerRoute>());
             return pdf ? pdf->title : QString();
         }},
        {"test series", "test_series", [](int i) { return series(std::to_string(i)); }, u"Series %1"_qs,
         [&](QWidget* row) {
             return qobject_cast<app::TestSeriesCard*>(row) ? label(row, "seriesTitle") : QString();
         },
         [&](QWidget* card) {
             click(card);
             // The series is read from what the search remembers as chosen and not from the opened
             // page, because the remembered one is what carries the title.
             const auto chosen = app::Search::chosenTestSeries();
             return chosen ? QString::fromStdString(chosen->title.value_or(Json("")).get<std::string>())
                           : QString();
         }},
    };
    for (const Case& c : cases) {
        Json results = Json::array();
        // Forty results are more than are built at once, so cards have to be reused while
        // scrolling. The title carries the position: result 12 of the products is "Book 12".
        for (int i = 0; i < 40; ++i) results.push_back(c.result(i));
        Json body{{"status", 200}, {c.key, results}};
        // Documents alone are no results: one course goes with them, in a later tab.
        if (!body.contains("courses")) body["courses"] = Json::array({course("x")});
        answer(body);
        app::Search* screen = open();
        submit(screen, u"maths"_qs);
        QWidget* content = settle(screen);
        ASSERT_TRUE(content) << c.name;
        // The reply may bring a second tab with a single course, so the list is picked by its
        // forty items and not by being found first.
        app::LazyListView* list = nullptr;  // the first tab's, of the forty
        for (auto* each : content->findChildren<app::LazyListView*>())
            if (each->itemCount() == 40) list = each;
        ASSERT_TRUE(list) << c.name;
        // Checks each visited row against the title for its position. A reused card that kept the
        // text of its former result would fail here.
        const auto firstSeen = testing_support::scrollThrough(list, 80, [&](int position, QWidget* row) {
            EXPECT_EQ(c.shown(row), c.title.arg(position)) << c.name;
        });
        // These two checks show that the scrolling really exercised reuse: some rows were bound
        // again, and fewer than forty were created. Without them the title check could pass on a
        // list that builds a card for each result.
        EXPECT_GT(list->rowsRebound(), 0) << c.name;
        EXPECT_LT(list->rowsCreated(), list->itemCount()) << c.name;
        // Finds a card that now shows another result than the one it was first seen with. The
        // predicate accepts whichever comes up.
        QWidget* reused = testing_support::reusedRow(list, firstSeen, [](QWidget*) { return true; }).first;
        ASSERT_TRUE(reused) << c.name;
        // The title is read before the tap, then compared with what the tap opened. A card that
        // still held the click target of its first result would open a different title.
        const QString shown = c.shown(reused);
        EXPECT_EQ(c.open(reused), shown) << c.name;
        // Some sections put a page on top of the search and the batches do not, so going back by
        // name works for both where a fixed number of pops would not.
        nav.popUntil([](const QString& name) { return name == u"Below"_qs; });
        testing_support::spin(std::chrono::milliseconds(10));
    }
}

TEST_F(SearchTest, DocumentsAloneOrAnUnreadableReplyShowNoList) {
    // The offline flag chooses which view is expected: the failure view when true, the empty
    // notice when false. The server answers in each case, so the failures come from replies that
    // cannot be read.
    struct Case {
        const char* name;
        Json body;
        bool offline;
    };
    Json noId = product("1");
    noId.erase("id");
    // Documents on their own count as no results even though the list has an entry. In the failing
    // cases a product lacks its id, or the status is the text "200" where a number is needed.
    const Case cases[] = {
        {"documents only", {{"status", 200}, {"notes2", Json::array({{{"title", "Doc"}}})}}, false},
        {"empty lists", {{"status", 200}, {"test_series", Json::array()}}, false},
        {"product without id", {{"status", 200}, {"products", Json::array({noId})}}, true},
        {"status as text", {{"status", "200"}}, true},
    };
    for (const Case& c : cases) {
        answer(c.body);
        app::Search* screen = open();
        submit(screen, u"maths"_qs);
        QWidget* content = settle(screen);
        if (c.offline) {
            auto* failure = qobject_cast<app::LoadFailureView*>(content);
            ASSERT_TRUE(failure) << c.name;
            // An unreadable reply is worded as a fault on the server's side and not as a lost
            // connection.
            EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs) << c.name;
        } else {
            auto* empty = qobject_cast<app::NoData*>(content);
            ASSERT_TRUE(empty) << c.name;
            EXPECT_EQ(empty->message(), u"No Results"_qs);
        }
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(10));
    }
}

TEST_F(SearchTest, ALateAnswerToAnEarlierQueryIsDropped) {
    // One handler serves both searches and tells them apart by the term in the body. The slow one
    // is held back for 400 milliseconds, so its answer comes after that of the later search.
    server.addRoute("POST", "get/search", [](const sandbox::RecordedRequest& request) {
        const bool slow = Json::parse(request.body)["search_term"] == "slow";
        auto response = sandbox::SandboxResponse::json(
            {{"status", 200}, {"products", Json::array({product(slow ? "slow" : "fast")})}});
        if (slow) response.delay = std::chrono::milliseconds(400);
        return response;
    });
    app::Search* screen = open();
    submit(screen, u"slow"_qs);
    // Submitted without waiting, so the first search is still open when the second one starts.
    submit(screen, u"fast"_qs);
    settle(screen);
    // Waits 600 milliseconds, past the 400 of the slow answer, so that it has had its chance to
    // replace the newer results.
    testing_support::spin(std::chrono::milliseconds(600));
    // The content is fetched again after the wait and not taken from settle(), since a late answer
    // that was accepted would have replaced it.
    auto* page = screen->content()->findChild<app::SearchResult*>();
    ASSERT_TRUE(page);
    auto* card = page->findChild<app::StoreCard*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->product().title, "Book fast");
}

TEST_F(SearchTest, ATappedSeriesOpensItsTestsOrSubjectsAndEveryEndClosesTheWait) {
    struct Case {
        const char* name;
        sandbox::SandboxResponse subjects;
        const char* opens;  // the top route afterwards
    };
    // With one subject the tests open at once for that subject. With two the user has to pick, so
    // the subjects page opens instead.
    const Case cases[] = {
        {"one subject",
         sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", {subject("4")}}}),
         "MainTestTitle"},
        {"two subjects",
         sandbox::SandboxResponse::json(
             {{"status", 200}, {"message", "ok"}, {"data", {subject("4"), subject("5")}}}),
         "TestSeriesSubjects"},
        // No subjects, or a failed lookup: every test of the series.
        {"no subjects",
         sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}}),
         "MainTestTitle"},
        {"failure", sandbox::SandboxResponse::envelope(500, "down", nullptr), "MainTestTitle"},
    };
    for (const Case& c : cases) {
        answer({{"status", 200}, {"test_series", Json::array({series("77")})}});
        server.addRoute("GET", "get/testseries_subjects", c.subjects);
        app::Search* screen = open();
        submit(screen, u"series"_qs);
        QWidget* content = settle(screen);
        auto* page = content->findChild<app::SearchResult*>();
        ASSERT_TRUE(page) << c.name;
        // A single card is expected, and the test must stop otherwise because the card is indexed
        // next.
        ASSERT_EQ(page->cards().size(), 1) << c.name;
        click(page->cards()[0]);
        EXPECT_TRUE(testing_support::waitUntil([&] {
            return nav.topRouteName() == QString::fromLatin1(c.opens);
        })) << c.name
            << " ends on " << nav.topRouteName().toStdString();
        // The choice must be remembered whichever page opens, so this is checked for each case,
        // the failed lookup included.
        ASSERT_TRUE(app::Search::chosenTestSeries());
        EXPECT_EQ(app::Search::chosenTestSeries()->id, Json("77"));
        EXPECT_EQ(server.requests().back().param("testseries_id"), "77");
        // The subjects page has no subject chosen yet, so the subject id is checked for the tests
        // page alone.
        if (std::string(c.opens) == "MainTestTitle") {
            auto* opened = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
            ASSERT_TRUE(opened && opened->route<app::MainTestTitleRoute>());
            // The subject's own id, "4", is passed on when it was the single one. Otherwise "-1"
            // stands for the whole series.
            EXPECT_EQ(opened->route<app::MainTestTitleRoute>()->subjectId,
                      std::string(c.name) == "one subject" ? u"4"_qs : u"-1"_qs);
        }
        nav.popUntil([](const QString& name) { return name == u"Below"_qs; });
        testing_support::spin(std::chrono::milliseconds(10));
    }
}

// The search shares the test series bloc with other screens, so it also sees answers it did not
// ask for. The reply holds one subject, which would open the tests page if a card had been tapped.
TEST_F(SearchTest, SubjectsAskedForByAnotherScreenAreIgnored) {
    answer({{"status", 200}, {"test_series", Json::array({series("77")})}});
    server.addRoute(
        "GET", "get/testseries_subjects",
        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", {subject("4")}}}));
    app::Search* screen = open();
    submit(screen, u"series"_qs);
    settle(screen);
    auto bloc = providers.get<app::TestSeriesBloc>();
    // Asks for the subjects of series 12 straight through the shared bloc, as another screen
    // would. No card of the search was tapped.
    bloc->add(app::LoadTestSeriesSubjects{u"12"_qs});
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<app::TestSeriesSubjectLoaded>(bloc->state()); }));
    // Gives a mistaken navigation time to happen before the top route is checked.
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(nav.topRouteName(), u"Search"_qs);
}

}  // namespace
}  // namespace home_extras_test
