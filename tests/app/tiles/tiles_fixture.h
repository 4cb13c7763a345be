#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/api/network_helper.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/storage/local_repo.h"
#include "support/test_helpers.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/flavor_scope.h"
#include "tools/sandbox/sandbox_server.h"

namespace app::tiles_test {

using Json = nlohmann::ordered_json;

// The sandbox's tile document as the app stores it.
inline std::string sandboxTileDocument() {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/files/home_tiles.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// A sandbox that also answers the test-pass API, a fresh preferences store and this build's flavor
// for each test, and a way to run one tile load to its end.
class TilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        env->base = env->alias = env->testPassBase = QString::fromStdString(server.baseUrl());
        LocalRepo::openStore(dir.filePath(u"prefs.sqlite"_qs));
    }
    void TearDown() override {
        LocalRepo::closeStore();
        server.stop();
    }

    // The subscription list the test-pass API answers with.
    void subscriptions(Json list, int status = 200) {
        server.addRoute(
            "GET", "get/test_pass_subscription_list",
            sandbox::SandboxResponse::json({{"status", status}, {"message", "ok"}, {"data", list}}, status));
    }

    // Runs one load on `bloc` and yields the states it emitted, the tiles last.
    std::vector<SecondaryHomeState> load(const ConfigurationModel& configuration) {
        std::vector<SecondaryHomeState> states;
        auto subscription = bloc->listen([&](const SecondaryHomeState& state) { states.push_back(state); });
        bloc->add(LoadDashBoardTiles{configuration});
        testing_support::waitUntil(
            [&] { return !states.empty() && std::holds_alternative<DashboardTilesLoaded>(states.back()); },
            std::chrono::seconds(10));
        return states;
    }
    std::vector<TileModel> tiles(const ConfigurationModel& configuration) {
        const auto states = load(configuration);
        if (states.empty() || !std::holds_alternative<DashboardTilesLoaded>(states.back())) return {};
        return std::get<DashboardTilesLoaded>(states.back()).tiles;
    }
    std::size_t subscriptionRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path.find("test_pass_subscription_list") != std::string::npos) ++count;
        return count;
    }

    testing_support::FlavorScope flavor;
    QTemporaryDir dir;
    sandbox::SandboxServer server;
    std::shared_ptr<api_test::TestApiEnvironment> env = std::make_shared<api_test::TestApiEnvironment>();
    MainNetworkClient client{env};
    NetworkHelper network{client};
    std::shared_ptr<SecondaryHomeBloc> bloc = std::make_shared<SecondaryHomeBloc>(network);
};

}  // namespace app::tiles_test
