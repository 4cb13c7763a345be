/*
 * Checks how the rows of the navigation drawer are gathered, filtered and acted on. The entry
 * tests put a configuration, a document and flags into process-wide state and compare the titles
 * that come back. The widget tests open the drawer over a running Home, click rows found by object
 * name and read the navigator's route names to see where the click led. Because the drawer reads
 * its data when it opens, a test has to set its inputs before opening.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/screens/dashboard/nav_drawer.h"
#include "app/screens/dashboard/nav_drawer_entries.h"
#include "app/screens/home/default_home_screen.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/drawer_host.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/app/support/home_fixture.h"

namespace home_test {
namespace {

using app::NavDrawerEntries;
using app::NavDrawerItem;
using app::NavDrawerItemType;
using testing_support::waitUntil;

QStringList titlesOf(const std::vector<NavDrawerItem>& items) {
    QStringList titles;
    for (const NavDrawerItem& item : items) titles << item.title;
    return titles;
}

// Dropping the held remote configuration after storing keeps one left by an earlier step from
// standing beside the configuration just written.
void storeReferAndEarn(bool on) {
    app::ConfigurationModel config;
    config.enableReferEarn = on;
    app::LocalRepo::setConfiguration(config);
    app::FlavorConfig::instance().remoteAppConfig = nullptr;
}

// The items are pasted in as raw JSON, so the caller passes a whole array: "[]" gives
// {"tiles":[],"nav_drawer":[]}.
std::string drawerDocument(const std::string& items) { return R"({"tiles":[],"nav_drawer":)" + items + "}"; }

TEST(NavDrawerEntriesTest, GatheringByConfigurationDocumentAndReviewMode) {
    const QStringList builtIn{u"Home"_qs,     u"My Zone"_qs, u"Invoices"_qs, u"Select Class"_qs,
                              u"Settings"_qs, u"Rate"_qs,    u"Share"_qs,    u"Logout"_qs};
    // Index 5 is the place of Rate in the built-in list, so the new title lands right after
    // Settings at index 4 and pushes Rate, Share and Logout down by one.
    QStringList builtInWithRefer = builtIn;
    builtInWithRefer.insert(5, u"Refer and Earn"_qs);
    const std::string twoItems =
        R"([{"position":1,"title":"A","type":"FEED","url":""},{"position":2,"title":"B","type":"SYLLABUS","url":""}])";
    struct Case {
        const char* what;
        bool referAndEarn;
        // With nullopt no document is built at all, whereas "[]" makes a document whose list has
        // no items; both end at the built-in rows.
        std::optional<std::string> items;  // the document's "nav_drawer" list
        bool review;
        QStringList expected;
    };
    // A document with usable items replaces the built-in list but is framed by fixed rows: two
    // items with refer and earn switched on give five titles, Refer and Earn and Home in front and
    // Logout behind. One item that cannot be read discards the whole document, not just itself.
    const Case cases[] = {
        {"built-in list", false, std::nullopt, false, builtIn},
        {"refer and earn between Settings and Rate", true, std::nullopt, false, builtInWithRefer},
        {"empty document list keeps the built-in one", true, "[]", false, builtInWithRefer},
        {"document list gains its fixed entries",
         true,
         twoItems,
         false,
         {u"Refer and Earn"_qs, u"Home"_qs, u"A"_qs, u"B"_qs, u"Logout"_qs}},
        {"document list without refer and earn",
         false,
         twoItems,
         false,
         {u"Home"_qs, u"A"_qs, u"B"_qs, u"Logout"_qs}},
        {"dropped kinds",
         false,
         R"([{"position":1,"title":"Calc","type":"ELIGIBILITY_CALCULATOR","url":""},
             {"position":2,"title":"Social","type":"SOCIAL_HELP","url":""},
             {"position":3,"title":"Terms","type":"TERMS_CONDITIONS","url":"  https://x.in/terms  "}])",
         false,
         {u"Home"_qs, u"Terms"_qs, u"Logout"_qs}},
        {"an item without its url spoils the document", false,
         R"([{"position":1,"title":"A","type":"FEED"}])", false, builtIn},
        {"review mode keeps the built-in list", false, twoItems, true, builtIn},
    };
    // All three inputs outlive a pass, so each pass writes every one of them, even a false flag or
    // a missing document; otherwise a case would inherit values from the case above it.
    for (const Case& c : cases) {
        storeReferAndEarn(c.referAndEarn);
        app::LocalRepo::setAppSettingsJsonData(c.items ? drawerDocument(*c.items) : std::string());
        app::FlavorConfig::instance().testMode = c.review;
        EXPECT_EQ(titlesOf(NavDrawerEntries::gather()), c.expected) << c.what;
    }
}

TEST(NavDrawerEntriesTest, DocumentEntriesTakeTheirKindsPictureAndScreen) {
    // The blanks before the url and the blank and tab after it must be gone once it becomes the
    // web view's argument.
    const NavDrawerItem terms = NavDrawerEntries::fromModel({.position = 3,
                                                             .title = "Terms",
                                                             .type = NavDrawerItemType::termsConditions,
                                                             .url = "  https://x.in/terms \t"});
    ASSERT_TRUE(terms.goTo.has_value());
    EXPECT_EQ(terms.goTo->name, u"MyWebView"_qs);
    EXPECT_EQ(terms.goTo->args.value(u"url"_qs).toString(), u"https://x.in/terms"_qs);
    EXPECT_EQ(terms.leading, u"assets/images/drawer_terms_conditions.png"_qs);

    const NavDrawerItem feed =
        NavDrawerEntries::fromModel({.title = "Wall", .type = NavDrawerItemType::feed});
    ASSERT_TRUE(feed.goTo.has_value());
    EXPECT_EQ(feed.goTo->name, u"Feed"_qs);
    EXPECT_EQ(feed.goTo->args.value(u"title"_qs).toString(), u"Wall"_qs);
    // The model names no course, so the route carries the course id -1, as text.
    EXPECT_EQ(feed.goTo->args.value(u"courseId"_qs).toString(), u"-1"_qs);

    // An unknown kind reads as none: the home picture and nothing to open.
    const auto unknown = app::NavDrawerModel::fromJson(
        Json::parse(R"({"position":1,"title":"X","type":"TELEPORT","url":""})"));
    EXPECT_EQ(unknown.type, NavDrawerItemType::none);
    const NavDrawerItem none = NavDrawerEntries::fromModel(unknown);
    EXPECT_FALSE(none.goTo.has_value());
    EXPECT_EQ(none.leading, u"assets/images/drawer_home.png"_qs);
}

TEST(NavDrawerEntriesTest, GuestAndTestModesChooseTheRows) {
    // The list is fetched once and filtered three ways, since isVisible judges each item from the
    // two flags alone. Select Class, which gather() returns in the first test, is in none of the
    // three results, and a guest sees no row whatever its kind.
    const std::vector<NavDrawerItem> items = app::NavDrawerItem::navItems();
    auto shown = [&](bool guest, bool test) {
        QStringList titles;
        for (const NavDrawerItem& item : items)
            if (NavDrawerEntries::isVisible(item, guest, test)) titles << item.title;
        return titles;
    };
    EXPECT_EQ(shown(false, false), (QStringList{u"Home"_qs, u"My Zone"_qs, u"Invoices"_qs, u"Settings"_qs,
                                                u"Rate"_qs, u"Share"_qs, u"Logout"_qs}));
    EXPECT_EQ(shown(false, true), (QStringList{u"Home"_qs, u"Settings"_qs, u"Logout"_qs}));
    EXPECT_TRUE(shown(true, false).isEmpty());
}

class NavDrawerTest : public HomeTest {
protected:
    // Opening comes before asking for the drawer, so the caller gets the one filled by this
    // opening. A drawer of another class comes back as null through qobject_cast.
    app::NavDrawer* drawerOf(app::Home* home) {
        home->screen()->openDrawer();
        return qobject_cast<app::NavDrawer*>(home->screen()->drawer());
    }
    // A row's object name is "drawer" followed by its title without the spaces, letter case kept:
    // My Zone becomes drawerMyZone. A name that no button carries gives null.
    QPushButton* row(QWidget* drawer, const char* name) {
        return drawer->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(NavDrawerTest, EachOpeningReadsTheUserAndTheConfigurationAgain) {
    storeSession();
    app::Home* home = openHome();
    app::NavDrawer* drawer = drawerOf(home);
    ASSERT_NE(drawer, nullptr);
    EXPECT_FALSE(drawer->shownTitles().contains(u"drawerReferandEarn"_qs));
    auto* name = drawer->findChild<QLabel*>(u"drawerName"_qs);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString::fromStdString(cloud_test::CloudTestBackend::session().name));

    home->screen()->closeDrawer();
    // The setting changes while the drawer is closed. The row is still absent after update() and
    // present after the next opening, which pins the reading to the opening.
    storeReferAndEarn(true);
    drawer->update();  // a repaint reads nothing
    EXPECT_FALSE(drawer->shownTitles().contains(u"drawerReferandEarn"_qs));
    drawer = drawerOf(home);
    EXPECT_TRUE(drawer->shownTitles().contains(u"drawerReferandEarn"_qs));
}

TEST_F(NavDrawerTest, GuestsSeeTheWayToLogInAndNoEntries) {
    storeSession();
    // A session is stored as well, so the guest flag alone has to be enough to hide the user's
    // name and the rows.
    app::FlavorConfig::instance().guestMode = true;
    app::Home* home = openHome();
    app::NavDrawer* drawer = drawerOf(home);
    EXPECT_TRUE(drawer->shownTitles().isEmpty());
    EXPECT_EQ(drawer->findChild<QLabel*>(u"drawerName"_qs), nullptr);
    QPushButton* login = row(drawer, "drawerContinuetoLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    login->click();
    // The way to the welcome screen is waited for because it need not be finished when click()
    // returns. A route list of just Welcome then shows that Home was taken off the stack, not
    // covered.
    ASSERT_TRUE(waitUntil([&] { return welcomes == 1; }));
    EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
}

// "Home" returns to the Home below, whichever page's drawer it was chosen in: a second Home
// would start the session's hooks again.
TEST_F(NavDrawerTest, HomeEntryReturnsToTheExistingHome) {
    storeSession();
    app::Home* home = openHome();
    QPushButton* homeRow = row(drawerOf(home), "drawerHome");
    ASSERT_NE(homeRow, nullptr);
    // Home is already on top, so the click should do no more than close the drawer. Nothing would
    // signal that no push happened, hence the short spin, which gives an unwanted route time to
    // appear.
    homeRow->click();
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(nav.routeNames(), QStringList{u"Home"_qs});
    EXPECT_EQ(nav.topRoute(), home);
    EXPECT_FALSE(home->screen()->isDrawerOpen());

    // Now the choice is made from a page above Home with a drawer of its own. The page has to go
    // and the same Home object has to surface; the pointer comparison at the end tells that from a
    // new Home under the same route name.
    auto* page = new app::CustomScaffold({.title = u"Page"_qs, .drawer = new app::NavDrawer});
    (void)nav.push(page, u"Page"_qs);
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"Page"_qs; }));
    ASSERT_NE(page->drawerHost(), nullptr);
    page->drawerHost()->open();
    QPushButton* pageHome = row(page->drawerHost()->drawer(), "drawerHome");
    ASSERT_NE(pageHome, nullptr);
    pageHome->click();
    ASSERT_TRUE(waitUntil([&] { return nav.routeNames() == QStringList{u"Home"_qs}; }));
    EXPECT_EQ(nav.topRoute(), home);
}

TEST_F(NavDrawerTest, EntriesOpenTheirScreensByNameAndUnknownKindsNothing) {
    storeSession();
    app::Home* home = openHome();
    app::NavDrawer* drawer = drawerOf(home);
    // Calling onTapped directly hands in an item of a kind that opens nothing, without needing a
    // row for it.
    drawer->onTapped({.title = u"Mystery"_qs, .itemType = NavDrawerItemType::none});
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(nav.routeNames(), QStringList{u"Home"_qs});

    drawer = drawerOf(home);
    row(drawer, "drawerMyZone")->click();
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"MyZone"_qs; }));
    EXPECT_NE(qobject_cast<app::MyZone*>(nav.topRoute()), nullptr);
    EXPECT_FALSE(home->screen()->isDrawerOpen());
}

TEST_F(NavDrawerTest, ShareCopiesTheStoreText) {
    storeSession();
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    // The app id becomes the tail of the shared text, after the store's base address. The
    // clipboard is read straight after the click, so the copying has to happen within it.
    flavor.appId = u"123"_qs;
    app::Home* home = openHome();
    row(drawerOf(home), "drawerShare")->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              u"Hey! Check out official Velmora Classes App at: "_qs + flavor.storeListingBase + u"123"_qs);
}

}  // namespace
}  // namespace home_test
