#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/api/network_helper.h"
#include "app/firebase/cloud_services.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/prefs/preferences_store.h"
#include "platform/cloud/data_snapshot.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/push_messaging.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace signin_test {

using Json = nlohmann::ordered_json;

// Topic calls, in order.
class TopicLog : public platform::PushMessaging {
public:
    QCoro::Task<> subscribeToTopic(QString topic) override {
        subscribed << topic;
        co_return;
    }
    QCoro::Task<> unsubscribeFromTopic(QString topic) override {
        unsubscribed << topic;
        co_return;
    }
    QStringList subscribed;
    QStringList unsubscribed;
};

// The app as the sign-in code sees it: the flavor pointed at a loopback sandbox, a fresh
// preferences store, the in-memory realtime database and a recording push layer (on top of the
// fresh start of AppTestEnvironment).
class SignInTest : public ::testing::Test {
public:
    void SetUp() override {
        server.start();
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        flavor.baseUrl = flavor.baseUrlAlias = QString::fromStdString(server.baseUrl());

        auto services = std::make_unique<app::CloudServices>(app::CloudServices::Options{});
        services->setDatabase(std::make_unique<platform::InMemoryDatabase>(store));
        auto push = std::make_unique<TopicLog>();
        topics = push.get();
        services->setPushMessaging(std::move(push));
        app::CloudServices::install(std::move(services));
    }
    void TearDown() override {
        // Let the requests a test did not wait for end while the sandbox still answers: a reply
        // still open when the fixture's client goes would hold its waiters forever.
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; });
        server.stop();
    }

    // A user record as the server sends it.
    static Json user(const std::string& id = "42", const std::string& name = "Asha") {
        return Json{{"userid", id},
                    {"token", "tok-" + id},
                    {"email", "u" + id + "@mail.in"},
                    {"phone", "90000000" + id},
                    {"photo", ""},
                    {"name", name},
                    {"username", "user" + id},
                    {"state", nullptr},
                    {"app_category", "1"},
                    {"is_tester", false},
                    {"report_url", nullptr},
                    {"info_1", nullptr},
                    {"cd", nullptr}};
    }
    static Json envelope(int status, const Json& data, const std::string& message = "ok") {
        return Json{{"status", status}, {"message", message}, {"data", data}};
    }
    void answer(const std::string& method, const std::string& path, const Json& body, int http = 200) {
        server.addRoute(method, path, sandbox::SandboxResponse::json(body, http));
    }
    // The value of a node of the realtime database, null when absent.
    nlohmann::json node(const QString& path) { return store->read(platform::DatabasePath::parse(path)); }

    // Adds `event` and returns the states the machine went through until `last` came.
    template <typename Bloc, typename Event>
    std::vector<std::string> run(Bloc& bloc, Event event, std::size_t count) {
        std::vector<std::string> names;
        auto subscription = bloc.listen([&](const typename Bloc::StateType& state) {
            names.push_back(std::visit([](const auto& s) { return nameOf(s); }, state));
        });
        bloc.add(std::move(event));
        testing_support::waitUntil([&] { return names.size() >= count; }, std::chrono::seconds(10));
        testing_support::spin(std::chrono::milliseconds(20));
        return names;
    }
    template <typename S>
    static std::string nameOf(const S&) {
        std::string name = platform::detail::typeName(typeid(S)).toStdString();
        const auto colon = name.rfind(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }

    QTemporaryDir dir;
    sandbox::SandboxServer server;
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    TopicLog* topics = nullptr;
    std::shared_ptr<app::AppApiEnvironment> env = std::make_shared<app::AppApiEnvironment>();
    app::MainNetworkClient client{env};
    app::NetworkHelper network{client};
};

}  // namespace signin_test
