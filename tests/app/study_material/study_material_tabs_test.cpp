/*
 * Checks which tabs the study-material screen offers, in what order and under what names, and that
 * route names and fields turn into the right routes. The plain tests call tabsOf on a
 * configuration value and need no opened page. The fixture tests store a configuration, open the
 * screen and follow its pages through their requests, then read routes from names and field maps
 * as a link would deliver them.
 */
#include <QStackedWidget>

#include "app/config/configuration_model.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/study_material_routes.h"
#include "app/screens/study_material/e_books.h"
#include "app/screens/study_material/notes.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/study_material/study_material_screen.h"
#include "app/screens/study_material/syllabus.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_layout.h"
#include "tests/app/study_material/study_material_fixture.h"

namespace study_material_test {
namespace {

using app::StudyMaterialScreen;
using Page = StudyMaterialScreen::Page;

// Switches on all six tabs without positions or names, so that each case only has to state how it
// differs.
app::StudyMaterialRemoteConfig allOn() {
    app::StudyMaterialRemoteConfig c;
    c.EBOOKS_IN_STUDY_MATERIAL = c.NOTES_IN_STUDY_MATERIAL = c.STORE_IN_STUDY_MATERIAL = "1";
    c.STUDY_MATERIAL_SYLLABUS = c.WEB_STORE_IN_STUDY_MATERIAL = c.PDF_IN_STUDY_MATERIAL = "1";
    return c;
}

// Keeps the order and drops the titles, so that order and names can be checked apart from each
// other.
std::vector<Page> pagesOf(const std::vector<StudyMaterialScreen::Tab>& tabs) {
    std::vector<Page> pages;
    for (const auto& tab : tabs) pages.push_back(tab.page);
    return pages;
}

TEST(StudyMaterialTabsTest, PositionsOrderTheSwitchedOnTabsAndTheRestFollowInTableOrder) {
    struct Case {
        const char* name;
        // Edits a configuration that starts as allOn(), not an empty one.
        std::function<void(app::StudyMaterialRemoteConfig&)> change;
        std::vector<Page> expected;
    };
    // The first case fixes the table order that the others build on. Tabs with a position come
    // first, sorted by it, and the ones without follow in this order.
    const Case cases[] = {
        {"no positions",
         [](auto&) {},
         {Page::eBooks, Page::notes, Page::store, Page::syllabus, Page::externalBooks, Page::pdf}},
        {"notes 2, syllabus 1",
         [](auto& c) {
             // The syllabus with 1 goes ahead of notes with 2, although notes come first in the
             // table. The four tabs without a position follow: e-books, store, external books,
             // pdf.
             c.NOTES_IN_STUDY_MATERIAL_POSITION = "2";
             c.STUDY_MATERIAL_SYLLABUS_POSITION = "1";
         },
         {Page::syllabus, Page::notes, Page::eBooks, Page::store, Page::externalBooks, Page::pdf}},
        {"a position that is not a number counts as none",
         [](auto& c) {
             // "first" cannot be read as a number, so e-books stay among the tabs without a
             // position. "0" is a real position and puts external books in front; code that took
             // zero to mean "none" would fail here.
             c.EBOOKS_IN_STUDY_MATERIAL_POSITION = "first";
             c.WEB_STORE_IN_STUDY_MATERIAL_POSITION = "0";
         },
         {Page::externalBooks, Page::eBooks, Page::notes, Page::store, Page::syllabus, Page::pdf}},
        {"equal positions keep table order",
         [](auto& c) {
             // A position is a rank and not a slot: both tabs with 3 lead the list although
             // nothing has 1 or 2. The tie has to keep e-books ahead of the store, so the sort
             // must be stable.
             c.STORE_IN_STUDY_MATERIAL_POSITION = "3";
             c.EBOOKS_IN_STUDY_MATERIAL_POSITION = "3";
         },
         {Page::eBooks, Page::store, Page::notes, Page::syllabus, Page::externalBooks, Page::pdf}},
        {"only \"1\" switches a tab on",
         [](auto& c) {
             // A "0", a missing value and "true" all leave their tab off, which leaves three of
             // the six.
             c.EBOOKS_IN_STUDY_MATERIAL = "0";
             c.STORE_IN_STUDY_MATERIAL = std::nullopt;
             c.PDF_IN_STUDY_MATERIAL = "true";
         },
         {Page::notes, Page::syllabus, Page::externalBooks}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for each case, so that changes do not add up from one case to the
        // next.
        app::StudyMaterialRemoteConfig config = allOn();
        c.change(config);
        EXPECT_EQ(pagesOf(StudyMaterialScreen::tabsOf(config)), c.expected);
    }
}

TEST(StudyMaterialTabsTest, TabsTakeTheirConfiguredNamesElseTheDefaultsAlsoForAnEmptyName) {
    app::StudyMaterialRemoteConfig config = allOn();
    config.NOTES_IN_STUDY_MATERIAL_NAME = "Class Notes";
    // An empty name is set but counts as none, so this tab is still called "External Books", like
    // the tabs whose name was left unset.
    config.WEB_STORE_IN_STUDY_MATERIAL_NAME = "";
    QStringList titles;
    for (const auto& tab : StudyMaterialScreen::tabsOf(config)) titles << tab.title;
    EXPECT_EQ(titles, (QStringList{u"EBooks"_qs, u"Class Notes"_qs, u"Store"_qs, u"Syllabus"_qs,
                                   u"External Books"_qs, u"Pdf"_qs}));
}

// GoogleTest wants a single fixture class in a suite, so tests that open pages cannot share
// StudyMaterialTabsTest with the plain tests above.
class StudyMaterialScreenTest : public StudyMaterialTest {};

TEST_F(StudyMaterialScreenTest, ShowsTheConfiguredTabsEachLoadingItsOwnTypeAndNothingWithoutConfiguration) {
    // Opened before a configuration is stored. The screen then has no tab widget at all, so code
    // that uses tabs() has to be ready for null.
    auto* bare = openScreen(new StudyMaterialScreen(u"Study"_qs), u"StudyMaterialScreen"_qs);
    EXPECT_EQ(bare->tabs(), nullptr);
    nav.pop();

    app::ConfigurationModel config;
    config.studyMaterial.EBOOKS_IN_STUDY_MATERIAL = "1";
    config.studyMaterial.NOTES_IN_STUDY_MATERIAL = "1";
    config.studyMaterial.NOTES_IN_STUDY_MATERIAL_POSITION = "2";
    config.studyMaterial.STUDY_MATERIAL_SYLLABUS = "1";
    config.studyMaterial.STUDY_MATERIAL_SYLLABUS_POSITION = "1";
    app::LocalRepo::setConfiguration(config);
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
    answerType("1", Json::array({material("1")}));
    answerType("2", Json::array({material("2")}));
    // The empty answer makes the syllabus page end in its no-data view, while the other two pages
    // show lists.
    answerType("11", Json::array());

    auto* screen = openScreen(new StudyMaterialScreen(u"Study"_qs), u"StudyMaterialScreen"_qs);
    ASSERT_TRUE(screen->tabs());
    QStringList titles;
    for (const auto& tab : screen->shownTabs()) titles << tab.title;
    EXPECT_EQ(titles, (QStringList{u"Syllabus"_qs, u"Notes"_qs, u"EBooks"_qs}));
    QStackedWidget* pages = screen->tabs()->pages();
    // Exactly three pages: a fourth would mean that a tab left out of the configuration was built
    // anyway.
    ASSERT_EQ(pages->count(), 3);
    auto* syllabus = pages->findChild<app::Syllabus*>();
    auto* notes = pages->findChild<app::Notes*>();
    auto* eBooks = pages->findChild<app::EBooks*>();
    ASSERT_TRUE(syllabus && notes && eBooks);
    // The test selects no tab, so three requests mean that each page loads as the screen opens and
    // not when its tab is first looked at.
    ASSERT_TRUE(settle([&] { return requestsOf("get/studymaterialbytype").size() == 3; }));
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(syllabus->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(syllabus->content())->message(), u"No Syllabus"_qs);

    // Shown again, every tab asks again (once the first answers are in: a request still on its
    // way would be joined, not sent again).
    ASSERT_TRUE(settle([&] {
        // The syllabus needs no check here, as its answer was already awaited through the no-data
        // view above.
        return qobject_cast<app::CustomListBuilder*>(notes->content()) &&
               qobject_cast<app::CustomListBuilder*>(eBooks->content());
    }));
    // Without this the three requests of the first round would satisfy the count below even if
    // nothing was sent again.
    server.clearRequests();
    screen->routeShownAgain();
    // On failure both counts are printed, which tells a missing request from one sent to another
    // path.
    EXPECT_TRUE(settle([&] { return requestsOf("get/studymaterialbytype").size() == 3; }))
        << requestsOf("get/studymaterialbytype").size() << " " << server.requests().size();
}

TEST_F(StudyMaterialScreenTest, EveryNameTheHomeTilesAndDeepLinksUseReadsIntoItsRoute) {
    for (const char* name : {"StudyMaterialScreen", "EBooks", "Notes", "Syllabus", "ExternalBooks", "Notes2",
                             "DynamicNotes", "Audio", "TimeTablePdf"}) {
        const auto route = app::routeFromData(QString::fromUtf8(name), {});
        ASSERT_TRUE(route) << name;
        EXPECT_EQ(route->name(), QString::fromUtf8(name));
    }
    // The fields as links and tiles give them, the app-bar switch also under its older names.
    const auto read = [](const QString& name, const QVariantMap& fields) {
        // A name that cannot be read becomes an empty route, so the caller's ASSERT on as<>()
        // reports it instead of the test reading an empty optional.
        return app::routeFromData(name, fields).value_or(app::AnyRoute());
    };
    const app::AnyRoute syllabus = read(u"Syllabus"_qs, {{u"title"_qs, u"Syllabus"_qs}, {u"flag"_qs, true}});
    ASSERT_TRUE(syllabus.as<app::SyllabusRoute>());
    EXPECT_EQ(syllabus.as<app::SyllabusRoute>()->title, u"Syllabus"_qs);
    EXPECT_TRUE(syllabus.as<app::SyllabusRoute>()->showAppBar);
    // Notes2 takes the app-bar switch as "flag1", where the syllabus above takes it as "flag".
    const app::AnyRoute notes2 = read(u"Notes2"_qs, {{u"flag1"_qs, true}});
    ASSERT_TRUE(notes2.as<app::Notes2Route>());
    EXPECT_TRUE(notes2.as<app::Notes2Route>()->showAppBar);
    // The two fields contradict each other on purpose: showAppBar says false and flag says true,
    // and the result has to be false.
    const app::AnyRoute books = read(u"ExternalBooks"_qs, {{u"showAppBar"_qs, false}, {u"flag"_qs, true}});
    ASSERT_TRUE(books.as<app::ExternalBooksRoute>());
    EXPECT_FALSE(books.as<app::ExternalBooksRoute>()->showAppBar) << "its own name wins";
    const app::AnyRoute eBooks = read(u"EBooks"_qs, {});
    ASSERT_TRUE(eBooks.as<app::EBooksRoute>());
    // A title that was not given stays absent instead of becoming a default, which matters because
    // an e-books page without a title has no frame.
    EXPECT_FALSE(eBooks.as<app::EBooksRoute>()->title);
    const app::AnyRoute timetable = read(u"TimeTablePdf"_qs, {});
    ASSERT_TRUE(timetable.as<app::TimeTablePdfRoute>());
    // Unlike e-books, the time tables fall back to a default title when the link gives none.
    EXPECT_EQ(timetable.as<app::TimeTablePdfRoute>()->title, u"Timetable PDF"_qs);

    // The search hands a found notes PDF over as its record.
    const Json document{{"id", "3"}, {"title", "Found"}, {"price", "49"}, {"purchased_status", 1}};
    // The tile is not opened in the navigator and has no parent here, so the smart pointer has to
    // delete it.
    std::unique_ptr<QWidget> tile(
        app::screenFor(app::Notes2PdfTileRoute{app::Notes2Pdfdata::fromJson(document)}));
    ASSERT_TRUE(qobject_cast<app::Notes2PdfTile*>(tile.get()));
    // The record holds the number 1, yet the item keeps the text "1": reading has to accept a
    // number where a string is stored.
    EXPECT_EQ(qobject_cast<app::Notes2PdfTile*>(tile.get())->item().purchasedStatus,
              std::optional<std::string>("1"));
}

}  // namespace
}  // namespace study_material_test
