#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

#include "app/blocs/session/session_lifecycle.h"
#include "app/config/configuration_model.h"
#include "app/core/errors/crash_reporter.h"
#include "app/core/universal_link_service.h"
#include "app/firebase/cloud_services.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/clock.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/realtime_database.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using testing_support::AppTestEnvironment;

// What a test finds at its start, whatever the test before it left behind.
void expectFreshStart(const QString& dirtyBase) {
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    ASSERT_TRUE(AppTestEnvironment::sandbox().isRunning());
    EXPECT_EQ(flavor.baseUrl.toStdString(), AppTestEnvironment::sandbox().baseUrl());
    EXPECT_EQ(flavor.baseUrlAlias, flavor.baseUrl);
    EXPECT_NE(flavor.baseUrl, dirtyBase);
    EXPECT_FALSE(flavor.guestMode);
    EXPECT_EQ(flavor.remoteAppConfig, nullptr);
    EXPECT_FALSE(app::LocalRepo::getUserData().has_value());
    EXPECT_TRUE(QFile::exists(AppTestEnvironment::storePath()));
    EXPECT_EQ(platform::Navigator::global(), nullptr);
    EXPECT_NE(app::Clock::now().date().year(), 2001) << "the clock is still fixed";
    EXPECT_EQ(app::UniversalLinkService::instance().config().domainHost,
              app::UniversalLinkService::defaultConfig().domainHost);
    // The cloud database is the in-memory one over this test's store.
    testing_support::await(app::CloudServices::instance().database().ref(u"probe"_qs).set(true));
    EXPECT_EQ(AppTestEnvironment::cloudStore()->read(platform::DatabasePath::parse(u"probe"_qs)), true);
    // The welcome screen is the flavor's again, not the one a test put in.
    std::unique_ptr<QWidget> welcome(app::SessionLifecycle::welcomeScreen());
    ASSERT_NE(welcome, nullptr);
    EXPECT_NE(welcome->objectName(), u"TestWelcome"_qs);
}

// Everything a careless test might leave behind, then a reset: every owner is back at the start.
TEST(AppTestEnvironment, ResetPutsEveryProcessWideOwnerBack) {
    const QString dirtyBase = u"https://api.elsewhere.example/"_qs;
    const QString firstStore = AppTestEnvironment::storePath();
    // Outlives the reset: a navigator that goes takes itself out of the global slot anyway.
    platform::Navigator navigator;
    {
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        flavor.baseUrl = flavor.baseUrlAlias = dirtyBase;
        flavor.guestMode = true;
        flavor.remoteAppConfig = std::make_shared<const app::ConfigurationModel>();
        shell_test::storeSignedInUser();
        auto reporter = std::make_shared<shell_test::RecordingReporter>();
        app::CrashReporter::install(reporter);
        platform::Navigator::setGlobal(&navigator);
        app::Clock::setFixed(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        app::UniversalLinkService::instance().setConfig({u"other"_qs, u"links.other.example"_qs});
        app::SessionLifecycle::setWelcomeScreen([] {
            auto* label = new QLabel;
            label->setObjectName(u"TestWelcome"_qs);
            return label;
        });
        app::CloudServices::install(std::make_unique<app::CloudServices>(app::CloudServices::Options{}));

        AppTestEnvironment::reset();
        app::CrashReporter::instance().recordError(u"e"_qs, {}, u"after the reset"_qs, false);
        EXPECT_TRUE(reporter->reports.isEmpty()) << "the reporter of the test before still hears reports";
    }
    expectFreshStart(dirtyBase);
    EXPECT_NE(AppTestEnvironment::storePath(), firstStore) << "each test gets a store of its own";
}

}  // namespace
