/*
 * Lets tests run the app's network client against two local servers and inspect what its state
 * machines emit. A StateLog collects states from the moment it is built, so create it before
 * adding the event under test, then wait on it and read the result. TwoHostTest sets up both
 * servers' data and lists the requests each one received.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/flavor_scope.h"

// Two sandboxes: the institute's (the data set every app test uses) and the test-pass server's
// (tools/sandbox/test_pass_root), with the client's base the institute's.
namespace test_pass_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Every state a machine emits, in order.
template <typename Machine>
struct StateLog {
    // The callback captures this, so a log must stay where it was built: a copied or moved one
    // would leave the callback writing to the old object.
    explicit StateLog(Machine& machine)
        : subscription(
              machine.listen([this](const typename Machine::StateType& state) { states.push_back(state); })) {
    }
    // Searches from the newest state back; null if there is none of type S. The pointer refers
    // into states and may dangle once another state is logged.
    template <typename S>
    const S* last() const {
        for (auto it = states.rbegin(); it != states.rend(); ++it)
            if (const auto* found = std::get_if<S>(&*it)) return found;
        return nullptr;
    }
    // A state logged before the call counts too, so this cannot wait for a second S.
    template <typename S>
    bool waitFor(std::chrono::milliseconds limit = 10s) {
        return testing_support::waitUntil([&] { return last<S>() != nullptr; }, limit);
    }
    // Declared before subscription, so it exists when listening starts and is destroyed after the
    // subscription.
    std::vector<typename Machine::StateType> states;
    platform::Subscription subscription;
};

class TwoHostTest : public app::api_test::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        passServer.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/test_pass_root");
        passServer.start();
        // Set only after the server has started, so that the address belongs to a running server.
        env->testPassBase = QString::fromStdString(passServer.baseUrl());
        app::LocalRepo::sharedPreferences().setString(QString::fromLatin1(app::LocalRepoKeys::userId),
                                                      u"42"_qs);
    }
    void TearDown() override {
        passServer.stop();
        ApiTest::TearDown();
    }

    // The paths each host was asked for, in order.
    static std::vector<std::string> paths(const sandbox::SandboxServer& host) {
        std::vector<std::string> found;
        for (const auto& request : host.requests()) found.emplace_back(request.routePath());
        return found;
    }
    static bool asked(const sandbox::SandboxServer& host, const std::string& path) {
        for (const auto& request : host.requests())
            if (request.routePath() == path) return true;
        return false;
    }

    testing_support::FlavorScope flavor;
    sandbox::SandboxServer passServer;
    app::NetworkHelper network{client};
};

}  // namespace test_pass_test
