/*
 * Drives the study-material list pages against a sandbox server. Each test registers an answer for
 * a material type, opens a page, waits until the page's content has turned into the expected
 * widget, and then checks cards, messages and recorded requests. The content is a list builder for
 * items, a no-data view for an empty answer and a failure view for an error, so casting it tells
 * these states apart. An answer has to be registered before the page opens or retries, because
 * that is when the request goes out.
 */
#include <QLabel>

#include "app/api/network_failure.h"
#include "app/screens/routes/study_material_routes.h"
#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/e_books.h"
#include "app/screens/study_material/external_books.h"
#include "app/screens/study_material/notes.h"
#include "app/screens/study_material/notes_card.h"
#include "app/screens/study_material/syllabus.h"
#include "app/screens/study_material/time_table_pdf.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "platform/ui/responsive.h"
#include "tests/app/study_material/study_material_fixture.h"
#include "tests/app/support/list_scroll.h"

namespace study_material_test {
namespace {

class StudyMaterialListsTest : public StudyMaterialTest {
protected:
    // Gives null while the page shows anything but a list, such as the empty or the failure view.
    // The tests therefore poll it as the sign that items have arrived.
    static app::CustomListBuilder* listIn(app::StudyMaterialList* page) {
        return qobject_cast<app::CustomListBuilder*>(page->content());
    }
};

TEST_F(StudyMaterialListsTest, TwoListsOpenAtOnceKeepTheirOwnItemsAndTheirOwnFailure) {
    answerType("1", Json::array({material("11", {{"image", "https://cdn/e.png"}}), material("12")}));
    sandbox::Route failing;
    // The route matches type 2 only, so the e-books request with type 1 still gets its two items
    // while the notes request fails.
    failing.method = "GET";
    failing.path = "get/studymaterialbytype";
    failing.match = {{"type", "2"}};
    failing.response = sandbox::SandboxResponse::json(Json{{"status", 500}, {"message", "down"}}, 500);
    server.addRoute(std::move(failing));

    auto* eBooks = openScreen(new app::EBooks(), u"EBooks"_qs);
    auto* notes = openScreen(new app::Notes(), u"Notes"_qs);
    ASSERT_TRUE(
        settle([&] { return listIn(eBooks) && notes->content()->objectName() == u"studyMaterialError"_qs; }));
    // E-books: a book card for the item with a picture, a notes card for the one without.
    app::CustomListBuilder* list = listIn(eBooks);
    // Stops the test on a wrong count, because the row lookups below need rows 0 and 1 to exist.
    ASSERT_EQ(list->itemCount(), 2);
    EXPECT_TRUE(qobject_cast<app::BooksCard*>(list->rowWidget(0)));
    auto* note = qobject_cast<app::NotesCard*>(list->rowWidget(1));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->item().id, u"12"_qs);
    // The failure says what happened in plain words, never the server's "down".
    auto* failure = qobject_cast<app::LoadFailureView*>(notes->content());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->sentence(), QString::fromLatin1(app::NetworkFailure::kServerFault));

    // One request for each page, the failed one included. A page that repeated its failed load
    // unasked would push the count past two.
    const auto requests = requestsOf("get/studymaterialbytype");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) EXPECT_EQ(request.param("start"), "-1");
    // Retry repeats the failed load, once, and the list follows once it answers.
    answerType("2", Json::array({material("21")}));
    // The answer registered just above has to win over the failing route for type 2, or the click
    // would only bring the failure back.
    failure->retryButton()->click();
    ASSERT_TRUE(settle([&] { return listIn(notes) != nullptr; }));
    // Two first loads plus one retry make three, so the retry of the notes did not make the
    // e-books page load again.
    EXPECT_EQ(requestsOf("get/studymaterialbytype").size(), 3u);
}

TEST_F(StudyMaterialListsTest, EachPageNamesItsEmptyListAndItsFrame) {
    struct Case {
        const char* name;
        std::string type;
        // A factory rather than a finished page, so that each page is built inside the loop after
        // its answer is in place, not while the table is filled.
        std::function<app::StudyMaterialList*()> make;
        QString empty;
        // Whether the page brings a scaffold of its own. The e-books page, for one, has none
        // without a title and gets one with it.
        bool framed;
    };
    const Case cases[] = {
        {"e-books, no title", "1", [] { return new app::EBooks(); }, u"No E-Books"_qs, false},
        {"e-books, titled", "1", [] { return new app::EBooks(u"Ebook"_qs); }, u"No E-Books"_qs, true},
        {"notes", "2", [] { return new app::Notes(); }, u"No Notes"_qs, false},
        {"syllabus, no title", "11", [] { return new app::Syllabus(); }, u"No Syllabus"_qs, false},
        {"syllabus, titled", "11", [] { return new app::Syllabus(u"Syllabus"_qs, true); }, u"No Syllabus"_qs,
         true},
        {"external books", "4", [] { return new app::ExternalBooks(u"Books"_qs, true); },
         u"No External Books"_qs, true},
        {"time tables", "5",
         [] { return qobject_cast<app::StudyMaterialList*>(app::screenFor(app::TimeTablePdfRoute{})); },
         u"No Timetable PDF"_qs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the case before, so the count of one below belongs to this page
        // alone. Two cases share type 1 and two share type 11.
        server.clearRequests();
        answerType(c.type, Json::array());
        app::StudyMaterialList* page = c.make();
        // The time-table page comes through screenFor and a cast, which gives null if the route
        // leads to another kind of widget.
        ASSERT_TRUE(page);
        openScreen(page, u"Page"_qs);
        ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(page->content()); }));
        EXPECT_EQ(qobject_cast<app::NoData*>(page->content())->message(), c.empty);
        EXPECT_EQ(page->findChild<app::CustomScaffold*>() != nullptr, c.framed);
        const auto requests = requestsOf("get/studymaterialbytype");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].param("type"), c.type);
        // Takes the page off the navigator, so the next case does not open on top of it.
        nav.pop();
    }
}

TEST_F(StudyMaterialListsTest, TimeTablesShowNotesCardsAndReloadWhenShownAgain) {
    answerType("5", Json::array({material("51", {{"pdf_link", "https://x/t.pdf"}}), material("52")}));
    auto* page =
        qobject_cast<app::StudyMaterialList*>(app::screenFor(app::TimeTablePdfRoute{u"Timetable"_qs}));
    ASSERT_TRUE(page);
    openScreen(page, u"TimeTablePdf"_qs);
    ASSERT_TRUE(settle([&] { return listIn(page); }));
    EXPECT_EQ(listIn(page)->itemCount(), 2);
    auto* card = qobject_cast<app::NotesCard*>(listIn(page)->rowWidget(0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item().pdfLink, u"https://x/t.pdf"_qs);

    // Called directly instead of opening another page and coming back. The list is already shown
    // by now, so the first request has been answered and this one counts as the second.
    page->routeShownAgain();
    EXPECT_TRUE(settle([&] { return requestsOf("get/studymaterialbytype").size() == 2; }));
}

// A long list reuses the cards that scroll out for the notes that come in: each card shows its
// own note, priced notes keep their Buy Now, and a reused card opens the note it shows now.
TEST_F(StudyMaterialListsTest, ALongNotesListReusesItsCardsAndAReusedCardOpensItsNewNote) {
    // Ids run from 100 to 159, so an item's id is 100 plus its position. Positions 4, 9, 14 and so
    // on up to 59 cost 49, the rest 0. A card that moves from position 4 to position 12 therefore
    // has to lose its buy button.
    Json items = Json::array();
    for (int i = 0; i < 60; ++i) {
        const std::string id = std::to_string(100 + i);
        items.push_back(
            material(id, {{"pdf_link", "https://x/" + id + ".pdf"}, {"price", i % 5 == 4 ? "49" : "0"}}));
    }
    answerType("2", items);
    auto* page = openScreen(new app::Notes(), u"Notes"_qs);
    ASSERT_TRUE(settle([&] { return listIn(page); }));
    app::CustomListBuilder* list = listIn(page);
    const auto firstSeen = testing_support::scrollThrough(list, 60, [&](int position, QWidget* row) {
        auto* card = qobject_cast<app::NotesCard*>(row);
        // A failed ASSERT leaves only this lambda, not the test, so the scrolling goes on with the
        // next row.
        ASSERT_TRUE(card);
        const QString id = QString::number(100 + position);
        EXPECT_EQ(card->item().id, id);
        // The label is checked as well as the item: a card that took the new item but kept its old
        // text would pass the id check alone.
        EXPECT_EQ(card->findChild<QLabel*>(u"notesCardTitle"_qs)->text(), u"Item "_qs + id);
        EXPECT_EQ(card->buyButton() != nullptr, position % 5 == 4) << position;
    });
    // Together these two show that reuse took place: rows were bound again, and fewer cards were
    // made than the 60 items. With one card for each item the rest of the test would prove
    // nothing.
    EXPECT_GT(list->rowsRebound(), 0);
    EXPECT_LT(list->rowsCreated(), list->itemCount());
    // Only a card that reports itself open is accepted, since the click below has to lead to the
    // PDF viewer.
    const auto [found, reusedAt] = testing_support::reusedRow(list, firstSeen, [](QWidget* row) {
        auto* card = qobject_cast<app::NotesCard*>(row);
        return card && card->isOpen();
    });
    auto* reused = qobject_cast<app::NotesCard*>(found);
    ASSERT_TRUE(reused);
    click(reused);
    ASSERT_TRUE(placeholderOnTop());
    EXPECT_EQ(nav.topRouteName(), u"MyPDFViewer"_qs);
    ASSERT_TRUE(openedRoute<app::MyPDFViewerRoute>());
    // A card found at position 37 has to open 137.pdf. The address of the note it held before
    // would mean the click still used the old item.
    EXPECT_EQ(openedRoute<app::MyPDFViewerRoute>()->url, u"https://x/%1.pdf"_qs.arg(100 + reusedAt));
}

TEST_F(StudyMaterialListsTest, ExternalBooksShowAGridOfTwoColumnsWhenTheConfigurationSaysSo) {
    app::ConfigurationModel config;
    config.studyMaterial.GRID_LAYOUT_IN_EXTERNAL_BOOKS = "1";
    app::LocalRepo::setConfiguration(config);
    // Empties the configuration held in the flavor record, which leaves the one just stored in
    // LocalRepo for the page to find.
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
    // Three items are the fewest that fill a row of two and begin a second one.
    answerType("4", Json::array({material("41"), material("42"), material("43")}));
    auto* page = openScreen(new app::ExternalBooks(u"Books"_qs, true), u"ExternalBooks"_qs);
    ASSERT_TRUE(settle([&] { return page->content()->findChildren<app::BooksCard*>().size() == 3; }));
    auto cards = page->content()->findChildren<app::BooksCard*>();
    // Layout changes are applied through posted events, so these have to run before positions and
    // heights are read.
    QCoreApplication::processEvents();
    // Relies on findChildren giving the cards in item order: 0 and 1 share the first row, 2 starts
    // the next.
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    EXPECT_LT(cards[0]->x(), cards[1]->x());
    EXPECT_GT(cards[2]->y(), cards[0]->y());
    // Rows are half the screen high on a phone, 62 % on a larger one.
    const auto& screen = platform::Responsive::instance();
    // On a tablet 1194 high, 62 percent is 740.28, which rounds to a card height of 740.
    EXPECT_EQ(cards[0]->height(), qRound(screen.heightPercent(screen.isPhone() ? 50 : 62)));
}

}  // namespace
}  // namespace study_material_test
