#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/detached_tasks.h"
#include "support/test_helpers.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/app/support/flavor_scope.h"
#include "tools/sandbox/sandbox_server.h"

namespace app::dashboard_test {

using Json = nlohmann::ordered_json;

// The sandbox's configuration "data", which a test may change before storing it.
inline Json sandboxConfigurationData() {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/data/configuration.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return Json::parse(file.readAll().toStdString())["body"]["data"];
}

// The sandbox with its fixtures, a fresh store, a recording push layer and the dashboard's
// state machine, whose every state is kept in `states`.
class DashboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        env->base = env->alias = env->testPassBase = QString::fromStdString(server.baseUrl());
        LocalRepo::openStore(dir.filePath(u"prefs.sqlite"_qs));
        LocalRepo::setSocialNetworksJsonUrl(server.baseUrl() + "dashboard/social_links");
        flavor->packageName = u"org.velmora.classes"_qs;
        subscription = bloc->listen([this](const DashboardState& state) { states.push_back(state); });
    }
    void TearDown() override {
        // Let the loads a test did not wait for end while the sandbox still answers.
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; });
        subscription = {};
        LocalRepo::closeStore();
        server.stop();
    }

    // Stores the sandbox configuration with the given "basic" and "test" switches.
    void storeConfiguration(const Json& basic, const Json& test = Json::object()) {
        Json data = sandboxConfigurationData();
        for (const auto& [key, value] : basic.items()) data["basic"][key] = value;
        for (const auto& [key, value] : test.items()) data["test"][key] = value;
        LocalRepo::setConfiguration(ConfigurationModel::fromServerJson(data));
        flavor->remoteAppConfig = nullptr;  // read the new one, as a fresh start would
    }

    template <typename S>
    const S* last() const {
        for (auto it = states.rbegin(); it != states.rend(); ++it)
            if (const S* state = std::get_if<S>(&*it)) return state;
        return nullptr;
    }
    template <typename S>
    bool waitFor() {
        return testing_support::waitUntil([this] { return last<S>() != nullptr; }, std::chrono::seconds(10));
    }
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path.find(path) != std::string::npos) ++count;
        return count;
    }

    testing_support::FlavorScope flavor;
    cloud_test::CloudTestBackend cloud;
    QTemporaryDir dir;
    sandbox::SandboxServer server{VELMORA_SOURCE_DIR "/tools/sandbox/data"};
    std::shared_ptr<api_test::TestApiEnvironment> env = std::make_shared<api_test::TestApiEnvironment>();
    MainNetworkClient client{env};
    NetworkHelper network{client};
    std::shared_ptr<DashboardBloc> bloc = std::make_shared<DashboardBloc>(network);
    std::shared_ptr<SecondaryHomeBloc> tiles = std::make_shared<SecondaryHomeBloc>(network);
    std::vector<DashboardState> states;
    platform::Subscription subscription;
};

}  // namespace app::dashboard_test
