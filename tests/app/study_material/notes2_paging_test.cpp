#include <QScrollBar>

#include "app/models/common_payment_model.h"
#include "app/screens/study_material/notes2.h"
#include "app/screens/study_material/notes2_actions.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/study_material/notes2_pdfs_by_category.h"
#include "app/screens/study_material/notes2_tile.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/screens/routes/payment_routes.h"
#include "tests/app/study_material/study_material_fixture.h"

namespace study_material_test {
namespace {

using app::Notes2PdfsByCategory;

// By default an item that is for sale: priced at 49, neither free nor bought, without a demo.
// `fields` replaces or adds key by key, so a test names only what it is about.
Json pdf(int id, Json fields = Json::object()) {
    Json item{{"id", std::to_string(id)},
              {"title", "Notes " + std::to_string(id)},
              {"pdf_link", "https://x/" + std::to_string(id) + ".pdf"},
              {"demo_pdf", ""},
              {"save_flag", "1"},
              {"free_status", "0"},
              {"mrp", "99"},
              {"price", "49"},
              {"image", ""},
              {"price_kicker", "k"},
              {"validity", "30"},
              {"purchased_status", "0"},
              {"pdf_summary_link", ""}};
    for (auto& [key, value] : fields.items()) item[key] = value;
    return item;
}

// Items with consecutive ids starting at `from`: page(21, 7) holds 21 to 27.
Json page(int from, int count) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back(pdf(from + i));
    return items;
}

class Notes2PagingTest : public StudyMaterialTest {
protected:
    // These tests read what "Buy" hands over; the payment sheet itself is the payment tests' own.
    testing_support::ScreenStandIn<app::HandlePurchaseRoute> payment;
    // Pages of "Maths" by start: the answer `pages` gives for it; a start it has no answer for fails.
    void servePages(std::map<std::string, Json> pages) {
        // `pages` is captured by value because the handler runs for requests that come after this
        // method has returned. The handler does not look at the category; `startsAsked` checks
        // that.
        server.addRoute("GET", "get/notes2_list", [pages](const sandbox::RecordedRequest& request) {
            // A request without `start` looks up the empty string, which no test lists, and so
            // gets the 500 as well.
            const auto found = pages.find(request.param("start").value_or(""));
            if (found == pages.end())
                return sandbox::SandboxResponse::json(Json{{"status", 500}, {"message", "no page"}}, 500);
            return sandbox::SandboxResponse::json(reply(found->second));
        });
    }
    // Returns when the first page has rows or when the wait gives up. It suits only tests whose
    // first page has items; those expecting a failure or an empty page call `openScreen`
    // themselves.
    Notes2PdfsByCategory* open() {
        auto* screen = openScreen(new Notes2PdfsByCategory(u"Maths"_qs, true), u"Notes2PdfsByCategory"_qs);
        settle([&] { return screen->list() && screen->list()->itemCount() > 0; });
        return screen;
    }
    // The `start` values in the order the server recorded them, so a comparison covers both which
    // pages were fetched and how often.
    std::vector<std::string> startsAsked() const {
        std::vector<std::string> starts;
        for (const auto& request : requestsOf("get/notes2_list")) {
            EXPECT_EQ(request.param("category"), "Maths");
            starts.push_back(request.param("start").value_or(""));
        }
        return starts;
    }
    static void scrollToEnd(Notes2PdfsByCategory* screen) {
        QScrollBar* bar = screen->list()->scrollBar();
        // Lands 10 units inside the distance at which the next page is requested. With a maximum
        // of 1000 and a distance of 200, say, the bar goes to 810, which is 190 from the end.
        bar->setValue(bar->maximum() - Notes2PdfsByCategory::kLoadMoreDistance + 10);
    }
};

TEST_F(Notes2PagingTest, AFullPageShowsTheProgressRowAndNearTheEndAsksForTheNextOnceAShortPageEndsIt) {
    servePages({{"0", page(1, 20)}, {"20", page(21, 7)}});
    Notes2PdfsByCategory* screen = open();
    ASSERT_TRUE(screen->list());
    EXPECT_EQ(screen->list()->itemCount(), 21);  // 20 and the progress row
    EXPECT_TRUE(screen->showsProgressRow());
    // Scrolling far from the end asks for nothing.
    screen->list()->scrollBar()->setValue(1);
    // There is no condition to wait for when nothing should happen, so a short spin gives a stray
    // request time to show up.
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(startsAsked(), std::vector<std::string>{"0"});

    scrollToEnd(screen);
    // 20 and 7 items with no progress row: the second page is shorter than 20, which marks it as
    // the last.
    ASSERT_TRUE(settle([&] { return screen->list()->itemCount() == 27; }));
    EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0", "20"}));
    EXPECT_FALSE(screen->showsProgressRow());
    // Row 26 is the 27th item, the last of page(21, 7). Its id is compared only if the list has a
    // widget for that row.
    auto* last = qobject_cast<app::Notes2PdfTile*>(screen->list()->rowWidget(26));
    if (last) {
        EXPECT_EQ(last->item().id, std::optional<std::string>("27"));
    }

    // Now at the very end, where paging would ask again if the short page had not ended it.
    screen->list()->scrollBar()->setValue(screen->list()->scrollBar()->maximum());
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(startsAsked().size(), 2u);
}

TEST_F(Notes2PagingTest, AFailedFurtherPageKeepsTheListAndEndsThePaging) {
    // Only "0" has an answer, so the request for "20" gets the 500. The 20 items stay, the
    // progress row goes, and no failure view replaces the list.
    servePages({{"0", page(1, 20)}});
    Notes2PdfsByCategory* screen = open();
    scrollToEnd(screen);
    ASSERT_TRUE(settle([&] { return !screen->showsProgressRow(); }));
    EXPECT_EQ(screen->list()->itemCount(), 20);
    EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0", "20"}));
}

TEST_F(Notes2PagingTest, ABurstOfFurtherPageRequestsFetchesThePageOnceAndOnlyThePageThatFollows) {
    servePages({{"0", page(1, 20)}, {"20", page(21, 20)}});
    Notes2PdfsByCategory* screen = open();
    // The same bloc the screen listens to, so events added here compete with the screen's own
    // requests.
    auto bloc = providers.get<app::Notes2PdfsBloc>();
    // With 20 items loaded, "20" is the page that follows. Its repeats, "40", which skips a page,
    // and "7", which fits no page, must not reach the server.
    for (const char* start : {"20", "20", "20", "40", "7"})
        bloc->add({QString::fromUtf8(start), u"Maths"_qs});
    ASSERT_TRUE(settle([&] { return screen->list()->itemCount() == 41; }));
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(startsAsked(), (std::vector<std::string>{"0", "20"}));
    // The state holds 40 items where the list has 41 rows: the progress row belongs to the view,
    // not to the data.
    const auto* loaded = std::get_if<app::Notes2PdfsByCategoryLoaded>(&bloc->state());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->list.size(), 40u);
}

TEST_F(Notes2PagingTest, AFirstPageThatFailsShowsTheFailureViewAndAnEmptyOneNoNotes) {
    // An empty map leaves even `start` "0" unanswered, so the first page fails. Below, "0" maps to
    // an empty array, a successful reply with no items, and the screen tells the two apart.
    servePages({});
    auto* failing = openScreen(new Notes2PdfsByCategory(u"Maths"_qs, false), u"A"_qs);
    EXPECT_TRUE(settle([&] { return qobject_cast<app::LoadFailureView*>(failing->content()); }));
    nav.pop();
    servePages({{"0", Json::array()}});
    auto* empty = openScreen(new Notes2PdfsByCategory(u"Maths"_qs, false), u"B"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(empty->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(empty->content())->message(), u"No Notes Available"_qs);
}

TEST_F(Notes2PagingTest, TheActionsFollowFreeBoughtAndPrice) {
    struct Case {
        Json fields;
        QStringList buttons;
    };
    // Each row overrides the for-sale default of `pdf`. A free or bought item, or a price that is
    // zero, negative or not a number, leaves just View PDF; otherwise Buy is shown, preceded by
    // View Demo when there is a demo. The purchase status is a number here and a string in the
    // default, so both forms have to parse.
    const Case cases[] = {
        {{{"price", "0"}}, {u"View PDF"_qs}},
        {{{"price", "49"}}, {u"Buy"_qs}},
        {{{"price", "49"}, {"demo_pdf", "https://x/d.pdf"}}, {u"View Demo"_qs, u"Buy"_qs}},
        {{{"price", "49"}, {"free_status", "1"}}, {u"View PDF"_qs}},
        {{{"price", "49"}, {"purchased_status", 1}}, {u"View PDF"_qs}},
        {{{"price", "-5"}}, {u"View PDF"_qs}},
        {{{"price", "abc"}}, {u"View PDF"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        app::Notes2Actions actions(app::Notes2Pdfdata::fromJson(pdf(1, c.fields)));
        QStringList shown;
        for (auto* button : actions.buttons()) shown << button->accessibleName();
        EXPECT_EQ(shown, c.buttons);
    }
}

TEST_F(Notes2PagingTest, BuyHandsTheItemWithItsKickerToThePurchaseFlow) {
    auto* tile = openScreen(
        new app::Notes2PdfTile(app::Notes2Pdfdata::fromJson(pdf(5, {{"image", "https://cdn/i.png"}})), 0),
        u"Tile"_qs);
    EXPECT_FALSE(tile->compact());
    click(buttonNamed(tile, u"Buy"_qs));
    ASSERT_TRUE(placeholderOnTop());
    EXPECT_EQ(nav.topRouteName(), u"PaymentHelper.handlePurchase"_qs);
    ASSERT_TRUE(openedRoute<app::HandlePurchaseRoute>());
    // The kicker "k" and the amount "49" come from the defaults in `pdf`; the image is the one
    // field this test sets.
    const auto model = openedRoute<app::HandlePurchaseRoute>()->model;
    EXPECT_EQ(model.itemType, app::PaymentItemType::dynamicNotes);
    EXPECT_EQ(model.kicker, "k");
    EXPECT_EQ(model.image, std::optional<std::string>("https://cdn/i.png"));
    EXPECT_EQ(model.amount, "49");
}

TEST_F(Notes2PagingTest, TheCategoriesListOpensACategorysPdfsWithTheAppBar) {
    server.addRoute(
        "GET", "get/notes2_unique_categories",
        sandbox::SandboxResponse::json(reply(Json::array({{{"category", "Maths"}}, {{"category", "GK"}}}))));
    // Registered before the tile is clicked, since the click opens the screen that asks for it.
    // Three items make a short page, hence no progress row further down.
    servePages({{"0", page(1, 3)}});
    auto* screen = openScreen(new app::Notes2(u"Notes"_qs, true), u"Notes2"_qs);
    ASSERT_TRUE(settle([&] { return screen->content()->findChildren<app::Notes2Tile*>().size() == 2; }));
    click(screen->content()->findChildren<app::Notes2Tile*>().first());
    ASSERT_TRUE(settle([&] { return qobject_cast<Notes2PdfsByCategory*>(nav.topRoute()); }));
    auto* pdfs = qobject_cast<Notes2PdfsByCategory*>(nav.topRoute());
    ASSERT_TRUE(settle([&] { return pdfs->list() && pdfs->list()->itemCount() == 3; }));
    EXPECT_FALSE(pdfs->showsProgressRow());

    // This reply has no `data` at all, and the screen is expected to treat it like an empty list.
    server.addRoute("GET", "get/notes2_unique_categories", sandbox::SandboxResponse::json(Json{{"msg", ""}}));
    auto* none = openScreen(new app::Notes2(u"Notes"_qs, false), u"Notes2"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(none->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(none->content())->message(), u"No Notes Available"_qs);
}

}  // namespace
}  // namespace study_material_test
