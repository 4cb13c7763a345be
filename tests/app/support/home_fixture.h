#pragma once

#include <QLabel>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/support/cloud_test_backend.h"
#include "app/blocs/downloads/download_cubits.h"
#include "app/api/network_helper.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/purchased_course/timetable_video_bloc.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/config/configuration_model.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/home.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace home_test {

using Json = nlohmann::ordered_json;

// The signed-in app around home: the cloud services of `cloud` ("memory" or "rest"), a fresh
// preferences store, the API on a loopback sandbox, the sign-in state machine at the root, a
// shown navigator, and a welcome screen that counts its openings and notes whether the store was
// clear by then (on top of the fresh start of AppTestEnvironment).
class HomeTest : public ::testing::Test {
protected:
    explicit HomeTest(const std::string& cloud = "memory") : backend(cloud) {}

    void SetUp() override {
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        server.start();
        flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(server.baseUrl());

        providers.provide<app::AuthenticationBloc>(
            [this] { return std::make_shared<app::AuthenticationBloc>(network); });
        // The root machines of the course tabs and the time table, which home's pages reach.
        providers.provide<app::PurchasedCourseBloc>(
            [this] { return std::make_shared<app::PurchasedCourseBloc>(network); });
        providers.provide<app::TimetableVideoBloc>(
            [this] { return std::make_shared<app::TimetableVideoBloc>(network); });
        // Home's downloads entry opens lists that find their holders at the root.
        app::DownloadCubits::provideInto(providers);
        // The test catalogue's lists (the Tests tile, My Zone's tests) find theirs there too.
        providers.provide<app::TestSeriesBloc>(
            [this] { return std::make_shared<app::TestSeriesBloc>(network); });
        providers.provide<app::TestTitleBloc>(
            [this] { return std::make_shared<app::TestTitleBloc>(network); });
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        platform::Navigator::setGlobal(&nav);
        app::SessionLifecycle::setWelcomeScreen([this] {
            ++welcomes;
            storeClearAtWelcome = !app::LocalRepo::getUserData().has_value();
            auto* welcome = new QLabel(u"welcome"_qs);
            welcome->setObjectName(u"Welcome"_qs);
            return welcome;
        });
    }

    void TearDown() override {
        // The welcome screen points into this fixture: it goes with it, before detached work settles.
        app::SessionLifecycle::setWelcomeScreen({});
        // A route left open (a sheet, a dialog, home after a purchase) keeps the task that opened it
        // waiting for its result: removed, that task ends, and the wait below with it rather than at
        // its timeout.
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        // Home's loads still running end while the sandbox answers and the helper they call lives.
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; });
        server.stop();
    }

    // Home as the navigator's only route, laid out and shown.
    app::Home* openHome() {
        auto* home = new app::Home;
        (void)nav.replaceAll(home, u"Home"_qs);
        testing_support::spin(std::chrono::milliseconds(20));
        return home;
    }

    static void storeSession(const std::string& userId = "501") {
        app::LocalRepo::setUserData(cloud_test::CloudTestBackend::session(userId));
    }

    // A stored server configuration (none held), with the given sections and basic switches.
    static void storeConfiguration(std::optional<std::string> toolbarSearch,
                                   std::optional<std::string> toolbarNotification = std::nullopt,
                                   std::optional<std::string> hideUpdateProfile = std::nullopt) {
        app::ConfigurationModel config;
        config.sections.TOOLBAR_SEARCH = std::move(toolbarSearch);
        config.sections.TOOLBAR_NOTIFICATION = std::move(toolbarNotification);
        config.basic.HIDE_UPDATE_PROFILE = std::move(hideUpdateProfile);
        app::LocalRepo::setConfiguration(config);
        app::FlavorConfig::instance().remoteAppConfig = nullptr;
    }

    std::shared_ptr<app::AuthenticationBloc> authBloc() { return providers.get<app::AuthenticationBloc>(); }

    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) ++count;
        return count;
    }

    cloud_test::CloudTestBackend backend;
    sandbox::SandboxServer server;
    app::NetworkHelper network;
    platform::BlocProvider providers;
    platform::Navigator nav;
    int welcomes = 0;
    bool storeClearAtWelcome = false;
};

}  // namespace home_test
