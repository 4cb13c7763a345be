#include <QPushButton>
#include <gtest/gtest.h>

#include "app/screens/home/default_home_screen.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/screen_registry.h"
#include "app/screens/settings/setting.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/support/home_fixture.h"

using testing_support::waitUntil;

namespace home_test {
namespace {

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
    QPushButton* logout = drawerEntry(home, "drawerLogout");
    ASSERT_NE(logout, nullptr);
    logout->click();
    ASSERT_TRUE(waitUntil([&] { return welcomes == 1; }));
    EXPECT_TRUE(storeClearAtWelcome);
    EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
}

TEST_F(HomeTest, SettingAndMyZoneAreMadeByName) {
    storeSession();
    EXPECT_TRUE(app::ScreenRegistry::has(u"Setting"_qs));
    std::unique_ptr<QWidget> setting(app::ScreenRegistry::create({u"Setting"_qs, {}}));
    EXPECT_NE(qobject_cast<app::Setting*>(setting.get()), nullptr);
    std::unique_ptr<QWidget> zone(app::ScreenRegistry::create({u"MyZone"_qs, {{u"title"_qs, u"Mine"_qs}}}));
    EXPECT_NE(qobject_cast<app::MyZone*>(zone.get()), nullptr);
}

// A stored record that does not read must not fail home as it is built from a slot or timer.
TEST_F(HomeTest, HomeBuildsOverAnUnreadableStoredRecord) {
    storeSession();
    app::LocalRepo::sharedPreferences().setString(QString::fromLatin1(app::LocalRepoKeys::userData),
                                                  u"[1, 2]"_qs);
    std::unique_ptr<app::Home> home;
    EXPECT_NO_THROW(home.reset(new app::Home));
    EXPECT_FALSE(app::FlavorConfig::instance().testMode);
}

}  // namespace
}  // namespace home_test
