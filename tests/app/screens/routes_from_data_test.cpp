/*
 * Collects the screen targets that each entry point of the app produces and checks that every one
 * resolves to a route of the same name. The tests hand their targets to expectOpens, which counts
 * the real ones, and several then compare that count with a minimum or exact number so that a
 * source yielding nothing cannot pass unnoticed. The link test also changes the shared link
 * service, and resets its lookup when the walk is done.
 */
#include <gtest/gtest.h>
#include <memory>

#include "app/blocs/tiles/tile_routes.h"
#include "app/core/app_link.h"
#include "app/core/universal_link_service.h"
#include "app/flavors/nav_drawer_item.h"
#include "app/models/nav_drawer_item_type.h"
#include "app/models/slider_data.h"
#include "app/models/tile_type.h"
#include "app/screens/dashboard/nav_drawer_entries.h"
#include "app/screens/dashboard/slider_card.h"
#include "app/screens/firebase/notification_screens.h"
#include "app/screens/home/bottom_nav_screens.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"

using namespace app;

namespace routes_from_data_test {
namespace {

// Every screen that tiles, drawer entries, banners, the bottom bar, links and notifications name,
// each with where it came from. The check is on the outcome only: a route, not the page that
// says the feature is missing.
// Every feature these name is built here, so none may end on that page.
class RoutesFromDataTest : public shell_test::ShellTest {
protected:
    // The count goes up before the checks, so it measures targets seen and not targets that
    // passed. A fatal assertion returns only from this helper, so the caller goes on to its next
    // entry and one run can list every name that fails.
    void expectOpens(const ScreenTarget& target, const std::string& from) {
        SCOPED_TRACE(from + " -> " + target.name.toStdString());
        ++m_walked;
        const std::optional<AnyRoute> route = routeFromData(target.name, target.args);
        ASSERT_TRUE(route.has_value()) << "no screen answers to this name";
        EXPECT_EQ(route->name(), target.name);
    }
    // An empty target is skipped without failing or counting. That is why callers that expect a
    // screen from their source look at m_walked afterwards.
    void expectOpens(const std::optional<ScreenTarget>& target, const std::string& from) {
        if (target) expectOpens(*target, from);
    }

    // The test framework creates a new fixture object for each test, so the count starts at zero
    // every time.
    int m_walked = 0;
};

TEST_F(RoutesFromDataTest, EveryTileTypeOpensItsScreen) {
    for (TileType type : allTileTypes()) {
        const std::string from = "tile " + std::string(tileTypeName(type));
        expectOpens(TileRoutes::route({type, u"Title"_qs, "https://example.org/page", "11", "21"}), from);
        // A folder filter without an exam opens the folder catalogue in place of the exam's.
        expectOpens(TileRoutes::route({type, u"Title"_qs, std::nullopt, std::nullopt, "21"}), from);
    }
    expectOpens(TileRoutes::getFolderFilterScreen(std::nullopt, std::nullopt, u"All"_qs), "folder filter");
    // Each type is tried twice and the folder filter once. Some tries may give no target, but more
    // than one per listed type on balance must.
    EXPECT_GT(m_walked, kTileTypeCount);
}

TEST_F(RoutesFromDataTest, EveryDrawerEntryOpensItsScreen) {
// Turns each entry of the type list into an enumerator followed by a comma and drops the wire
// value. A type added to that list is therefore walked here without a change to this test.
#define VELMORA_DRAWER_KIND(name, wire) NavDrawerItemType::name,
    const NavDrawerItemType kinds[] = {VELMORA_NAV_DRAWER_ITEM_TYPES(VELMORA_DRAWER_KIND)};
#undef VELMORA_DRAWER_KIND
    for (NavDrawerItemType kind : kinds) {
        const NavDrawerItem entry =
            NavDrawerEntries::fromModel({.title = "Entry", .type = kind, .url = "https://example.org/terms"});
        expectOpens(entry.goTo, "drawer " + toString(kind).toStdString());
    }
    for (const NavDrawerItem& entry : NavDrawerItem::navItems())
        expectOpens(entry.goTo, "built-in drawer " + entry.title.toStdString());
    // Covers both loops together, the entries made from models and the built-in ones; entries
    // without a target do not count.
    EXPECT_GT(m_walked, 20);
}

TEST_F(RoutesFromDataTest, EveryBannerAndBottomBarEntryOpensItsScreen) {
    const int before = m_walked;
    for (const char* flag : {"1", "2", "3", "4", "5", "6", "7", "11", "20", "25"}) {
        SliderData banner{.typeFlag = flag, .itemId = "31", .title = "Banner", .url = "https://example.org"};
        expectOpens(SliderCard::handleBannerNavigation(banner), std::string("banner ") + flag);
    }
    // Flag 20 was already walked with item 31; item 0 is tried separately because the target can
    // depend on the item as well as the flag.
    expectOpens(SliderCard::handleBannerNavigation({.typeFlag = "20", .itemId = "0"}), "banner 20 store");
    // Ten flags and the extra flag 20 banner make 11. A single banner without a target would leave
    // 10 and fail, which expectOpens alone would not notice. The bottom bar entries come later and
    // stay out of this number.
    EXPECT_EQ(m_walked - before, 11) << "every banner flag names a screen";
    for (const char* key : {BottomNavScreens::kDashboard, BottomNavScreens::kLiveClassTimetable,
                            BottomNavScreens::kDownloads, BottomNavScreens::kHelpChat})
        expectOpens(BottomNavScreens::targetFor(QString::fromLatin1(key)), std::string("bottom bar ") + key);
    expectOpens(BottomNavScreens::videoShorts(), "bottom bar shorts");
    expectOpens(BottomNavScreens::testPassAttempts(), "bottom bar attempts");
    // The home app bar's buttons.
    expectOpens(ScreenTarget{u"Search"_qs, {}}, "app bar search");
    expectOpens(ScreenTarget{u"NotificationHistoryScreen"_qs, {}}, "app bar notifications");

    // What the walk tells apart: a name nobody answers has no route and opens that page.
    EXPECT_FALSE(routeFromData(u"NoSuchScreen"_qs, {}));
    // make() hands over a widget with no parent here, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> page(routeOf({u"NoSuchScreen"_qs, {}}).make());
    EXPECT_NE(qobject_cast<PlaceholderScreen*>(page.get()), nullptr);
}

TEST_F(RoutesFromDataTest, EveryLinkPathOpensItsScreen) {
    // Finding a link's target is asynchronous, so the helper waits for the result before checking
    // it.
    const auto open = [this](const char* link) {
        auto& links = UniversalLinkService::instance();
        expectOpens(
            testing_support::await(links.targetFor(AppLink::fromUrl(QUrl(QString::fromLatin1(link))))),
            std::string("link ") + link);
    };
    // This link is opened once before storeUser() and again in the list below, so it is checked in
    // both states.
    open("https://links.velmora.example/courses");
    storeUser();
    // Answers any id with the same folder-wise class in course 5, so the walk does not depend on a
    // real lookup. The id is taken by value and so lives in the coroutine's own frame, and the
    // lambda captures nothing that could go away while it is suspended.
    UniversalLinkService::instance().setLiveClassLookup([](QString id) -> QCoro::Task<QVariantMap> {
        co_return QVariantMap{
            {u"id"_qs, id}, {u"folder_wise_course"_qs, u"1"_qs}, {u"course_id"_qs, u"5"_qs}};
    });
    // Several paths appear with and without their detail, such as new-courses/77 and new-courses,
    // or pdf with a type and without one, so the choice made when the detail is absent is walked
    // too.
    for (const char* link :
         {"https://links.velmora.example/courses", "https://links.velmora.example/test-series",
          "https://links.velmora.example/pdf?type=4", "https://links.velmora.example/pdf?type=11",
          "https://links.velmora.example/pdf?type=20", "https://links.velmora.example/pdf?type=21",
          "https://links.velmora.example/pdf", "https://links.velmora.example/quiz",
          "https://links.velmora.example/exterior-books", "https://links.velmora.example/books",
          "https://links.velmora.example/new-courses/77", "https://links.velmora.example/new-courses",
          "https://links.velmora.example/live/9", "https://links.velmora.example/live",
          "https://links.velmora.example/whatever"})
        open(link);
    // The service is a single shared instance that outlives this test, so the lookup is cleared to
    // keep it out of later ones.
    UniversalLinkService::instance().setLiveClassLookup({});
}

TEST_F(RoutesFromDataTest, EveryNotificationDestinationOpensItsScreen) {
    using Screen = NotificationDestination::Screen;
    // The destinations in their declared order; feed is the last.
    for (int i = 0; i <= static_cast<int>(Screen::feed); ++i) {
        // The cast relies on the enumerators running from 0 to feed without gaps; one declared
        // after feed would not be walked. Every field is filled for every destination, so none
        // lacks an id or address it may need. The number in the trace is the enumerator's value.
        const NotificationDestination to{.screen = static_cast<Screen>(i),
                                         .itemId = u"31"_qs,
                                         .courseId = u"5"_qs,
                                         .roomId = u"7"_qs,
                                         .url = u"https://example.org"_qs,
                                         .title = u"Live"_qs};
        expectOpens(NotificationScreens::targetFor(to), "notification " + std::to_string(i));
    }
}

}  // namespace
}  // namespace routes_from_data_test
