#pragma once

#include <QNetworkAccessManager>
#include <string>

#include "app/firebase/firebase_helper.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/rest_database.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

namespace chat_test {

// The seeded sandbox database over REST and its event stream, answering signed-in users only.
struct RestBackend {
    sandbox::SandboxServer server;
    sandbox::RtdbEndpoint rtdb;
    sandbox::IdentityEndpoint identity;
    QString base;

    RestBackend() {
        rtdb.mountOn(server, "rtdb/");
        identity.mountOn(server, "identity/");
        rtdb.requireAuth(&identity);
        rtdb.loadSeed(VELMORA_SOURCE_DIR "/tools/sandbox/data/rtdb/seed.json");
        server.start();
        base = QString::fromStdString(server.baseUrl());
    }
    ~RestBackend() { server.stop(); }

    // The server's own tree, as a server-side script would set or read it.
    void set(const std::string& path, const nlohmann::json& value) {
        rtdb.store()->set(platform::DatabasePath::parse(path), value);
    }
    nlohmann::json at(const std::string& path) const {
        return rtdb.store()->read(platform::DatabasePath::parse(path));
    }
};

// The REST client, counting the reads it makes (an older page is one).
class CountingRestDatabase : public platform::RestDatabase {
public:
    using RestDatabase::RestDatabase;
    int reads = 0;

    QCoro::Task<platform::DataSnapshot> read(platform::DatabasePath::Keys path,
                                             platform::QuerySpec spec) override {
        ++reads;
        co_return co_await RestDatabase::read(std::move(path), std::move(spec));
    }
};

// One signed-in device: its cloud sign-in, database client and access layer.
struct RestDevice {
    QNetworkAccessManager network;
    platform::CloudAuth auth;
    CountingRestDatabase database;
    app::FirebaseHelper helper;

    RestDevice(RestBackend& backend, const std::string& userId)
        : auth(&network, u"sandbox-api-key"_qs, QUrl(backend.base + u"identity/v1/"_qs),
               QUrl(backend.base + u"identity/v1/"_qs)),
          database(QUrl(backend.base + u"rtdb/"_qs), &network,
                   [this](bool forceRefresh) { return auth.idToken(forceRefresh); }),
          helper(database, database, cloud_test::CloudTestBackend::session(userId)) {
        backend.identity.acceptCustomToken("ct-" + userId, userId);
        testing_support::await(auth.signInWithCustomToken(QString::fromStdString("ct-" + userId)));
    }
};

}  // namespace chat_test
