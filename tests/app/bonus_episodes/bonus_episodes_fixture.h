/*
 * Puts a BonusEpisodesCubit in front of a local sandbox server and records the states it emits, so
 * that a test can set the answers, load and compare. SetUp starts the server, points the flavor at
 * it, then makes the cubit and listens to it before any load can run. The Json builders feed both
 * the served answers and the expected episodes, which keeps the two in one form.
 */
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace bonus_test {

using Json = nlohmann::ordered_json;

// The API on a loopback sandbox, the settings of the bonus folder and the app-wide bonus
// episodes holder, whose states are noted as they come.
class BonusEpisodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        // Read after start(), and given to both base addresses so that requests through either one
        // reach the sandbox.
        flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(server.baseUrl());
        cubit = std::make_shared<app::BonusEpisodesCubit>(network);
        subscription =
            cubit->listen([this](const app::BonusEpisodesState& state) { states.push_back(state); });
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so `states` would go before the subscription
        // whose callback writes to it; dropping the subscription here prevents that.
        subscription = {};
        server.stop();
    }

    // A course list of `courses` and a bonus folder of `items`, each of the form the server sends.
    void serve(const Json& courses, const Json& items) {
        server.addRoute(
            "GET", "get/courselistnewv2",
            sandbox::SandboxResponse::json(Json{{"message", "ok"}, {"status", 200}, {"data", courses}}));
        server.addRoute("GET", "get/folder_contentsv3",
                        sandbox::SandboxResponse::json(Json{
                            {"status", 200}, {"data", items}, {"message", "ok"}, {"total", items.size()}}));
    }

    static Json course(const std::string& id, const std::string& name) {
        return Json{{"id", id}, {"type", "COURSE"}, {"course_name", name}};
    }
    static Json episode(const std::string& id, const std::string& title) {
        return Json{{"id", id},
                    {"Title", title},
                    {"material_type", "VIDEO"},
                    {"livestream_links", Json::array()},
                    {"low_latency_enabled", false},
                    {"links", Json::array()}};
    }
    // Takes a single course object, not the list that serve() takes.
    static app::BonusEpisodesData episodes(const Json& course, const Json& items) {
        return app::BonusEpisodesData::fromJson(Json{{"allCourses", course}, {"courseRecords", items}});
    }

    void load() { testing_support::await(cubit->loadBonusEpisodes()); }

    // `path` comes without the leading slash, as in addRoute, while a recorded request has it. The
    // count covers all requests since the last clearRequests().
    std::size_t sent(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/" + path) ++count;
        return count;
    }

    sandbox::SandboxServer server;
    app::NetworkHelper network;
    std::shared_ptr<app::BonusEpisodesCubit> cubit;
    platform::Subscription subscription;
    std::vector<app::BonusEpisodesState> states;
};

}  // namespace bonus_test
