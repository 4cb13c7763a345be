/*
 * Gives the player tests a common ground: a signed-in user, a sandbox server that answers
 * requests, and a host that records what a router asks instead of showing it. A test sets the
 * host's answers, the server's routes and the configuration first, runs the code under test, then
 * reads back the host's lists or the requests the server received. SetUp leaves the flavor without
 * a configuration, so a test that needs one calls configure before it builds whatever reads it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/blocs/player/player_router_host.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/support/test_helpers.h"

namespace app::player_test {

using Json = nlohmann::ordered_json;

// An enciphered field as the API sends it.
inline std::string enc(const QString& plain) {
    // The ciphertext comes first, then a colon, then the signing IV in base64. A reader has to
    // split at the colon and decipher with the same settings keys.
    const auto& keys = Security::settingsKeys();
    return (Security::encrypt(plain, keys) + u':' + QString::fromLatin1(keys.signingIv.toBase64()))
        .toStdString();
}

// The multipart form fields of a POST, in order.
inline sandbox::Fields formFields(const sandbox::RecordedRequest& request) {
    sandbox::Fields fields;
    for (const auto& field : request.multipart) fields.emplace_back(field.name, field.content);
    return fields;
}

// Records what a router asks of its screen; questions answer as the test sets.
class RecordingHost final : public PlayerRouterHost {
public:
    explicit RecordingHost(NetworkHelper& network) : m_network(network) {}

    NetworkHelper& network() override { return m_network; }
    void showLoader() override { calls << u"loader"_qs; }
    void closeLoader() override { calls << u"close loader"_qs; }
    QCoro::Task<bool> showVideoDisclaimer() override { co_return disclaimer; }
    QCoro::Task<std::optional<bool>> askPlayInPortrait() override {
        calls << u"portrait?"_qs;
        co_return portrait;
    }
    QCoro::Task<std::optional<QString>> verificationToken() override { co_return token; }
    void showMessage(const QString& text) override { messages << text; }
    void logFailure(const QString& line) override { failures << line; }
    void open(const PlayerRoute& route) override { routes.push_back(route); }

    bool disclaimer = true;
    // Can be true, false or empty, where empty is an answer that picks neither way.
    std::optional<bool> portrait = true;
    // Empty unless a test sets it, so by default a router that asks gets no token.
    std::optional<QString> token;
    QStringList calls, messages, failures;
    std::vector<PlayerRoute> routes;

private:
    NetworkHelper& m_network;
};

// A sandbox, a signed-in user and a recording host for the routers and state machines.
class PlayerTest : public api_test::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        LocalRepo::sharedPreferences().setString(u"USER_ID"_qs, u"42"_qs);
        flavor->remoteAppConfig = nullptr;
    }
    // The configuration the app holds: course and basic keys as given.
    void configure(const std::vector<std::pair<std::string, std::string>>& course,
                   const std::vector<std::pair<std::string, std::string>>& basic = {}) {
        // Starts from a default model, so a second call replaces the whole earlier configuration:
        // keys it doesn't name go back to their defaults.
        Json data = ConfigurationModel{}.toJson();
        for (const auto& [key, value] : course) data["course"][key] = value;
        for (const auto& [key, value] : basic) data["basic"][key] = value;
        flavor->remoteAppConfig =
            std::make_shared<const ConfigurationModel>(ConfigurationModel::fromJson(data));
    }
    void answerDetails(const Json& data) {
        server.addRoute("GET", "get/fetchVideoDetailsById",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", data}}));
        server.addRoute("POST", "post/watch_videov2",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "ok"}}));
    }
    std::vector<sandbox::RecordedRequest> requestsTo(const std::string& path) const {
        // Keeps the server's own order, which callers rely on when they take back() for the last
        // request.
        std::vector<sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.routePath() == path) found.push_back(request);
        return found;
    }

    // The order of these members matters: host is built with a reference to network, so network
    // must be declared before it and outlive it.
    testing_support::FlavorScope flavor;
    NetworkHelper network{client};
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>(network);
};

}  // namespace app::player_test
