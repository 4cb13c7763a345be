/*
 * Follows the ways out of home: drawer entries clicked on a live home, screens made from a route
 * name, and home built over a bad stored record. Each test stores a session first, since home
 * reads it. The click tests wait on the navigator or the fixture's welcome counter, because the
 * page changes may finish after the click returns.
 */
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/screens/home/default_home_screen.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/my_zone_routes.h"
#include "app/screens/settings/setting.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/support/home_fixture.h"

using testing_support::waitUntil;

namespace home_test {
namespace {

// Opens the drawer before looking, so visibility is meaningful. ASSERT macros need a void
// function, so a missing entry is recorded with EXPECT and returned as null, which callers must
// check before clicking.
QPushButton* drawerEntry(app::Home* home, const char* name) {
    home->screen()->openDrawer();
    auto* entry = home->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(entry, nullptr) << name;
    if (entry) {
        EXPECT_TRUE(entry->isVisible()) << name;
    }
    return entry;
}

TEST_F(HomeTest, TheDrawerOpensSettingsAndLogsOut) {
    storeSession();
    app::Home* home = openHome();

    QPushButton* settings = drawerEntry(home, "drawerSettings");
    ASSERT_NE(settings, nullptr);
    settings->click();
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"Setting"_qs; }));
    EXPECT_NE(qobject_cast<app::Setting*>(nav.topRoute()), nullptr);
    EXPECT_FALSE(home->screen()->isDrawerOpen());

    nav.pop();
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"Home"_qs; }));
    // Using Settings closed the drawer, so the entry is fetched through the helper again, which
    // reopens it.
    QPushButton* logout = drawerEntry(home, "drawerLogout");
    ASSERT_NE(logout, nullptr);
    logout->click();
    ASSERT_TRUE(waitUntil([&] { return welcomes == 1; }));
    // Recorded as the welcome screen opened, so it proves the order: store cleared first, screen
    // second.
    EXPECT_TRUE(storeClearAtWelcome);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
}

TEST_F(HomeTest, SettingAndMyZoneAreMadeByName) {
    storeSession();
    const std::optional<app::AnyRoute> setting = app::routeFromData(u"Setting"_qs, {});
    ASSERT_TRUE(setting);
    // No navigator receives this widget, so the test owns and frees it.
    std::unique_ptr<QWidget> settingScreen(setting->make());
    EXPECT_NE(qobject_cast<app::Setting*>(settingScreen.get()), nullptr);
    const std::optional<app::AnyRoute> zone = app::routeFromData(u"MyZone"_qs, {{u"title"_qs, u"Mine"_qs}});
    ASSERT_TRUE(zone && zone->as<app::MyZoneRoute>());
    EXPECT_EQ(zone->as<app::MyZoneRoute>()->title, u"Mine"_qs);
    std::unique_ptr<QWidget> zoneScreen(zone->make());
    EXPECT_NE(qobject_cast<app::MyZone*>(zoneScreen.get()), nullptr);
}

// A stored record that does not read must not fail home as it is built from a slot or timer.
TEST_F(HomeTest, HomeBuildsOverAnUnreadableStoredRecord) {
    storeSession();
    // Valid JSON, but an array instead of an object; written after storeSession so that it is the
    // value home finds.
    app::LocalRepo::sharedPreferences().setString(QString::fromLatin1(app::LocalRepoKeys::userData),
                                                  u"[1, 2]"_qs);
    // Declared outside the macro so that home outlives the check and is destroyed at the end of
    // the test.
    std::unique_ptr<app::Home> home;
    EXPECT_NO_THROW(home.reset(new app::Home));
    EXPECT_FALSE(app::FlavorConfig::instance().testMode);
}

}  // namespace
}  // namespace home_test
