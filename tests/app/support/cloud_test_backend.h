#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <set>
#include <string>

#include "app/firebase/cloud_services.h"
#include "app/models/sign_in_data.h"
#include "platform/cloud/memory_store.h"
#include "platform/cloud/push_messaging.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

namespace cloud_test {

// A push layer that records every call and refuses the topics it is told to.
class RecordingPush : public platform::PushMessaging {
public:
    QCoro::Task<> subscribeToTopic(QString topic) override;
    QCoro::Task<> unsubscribeFromTopic(QString topic) override;

    QStringList subscribed;  // calls, in order
    QStringList unsubscribed;
    std::set<QString> refused;
};

// The app's cloud services over one shared in-memory store: either the in-memory database, or
// the REST client talking to the sandbox over loopback (which also serves the sign-in service).
// The cloud services it put in place are taken out at its end.
class CloudTestBackend {
public:
    explicit CloudTestBackend(const std::string& kind = "memory");
    ~CloudTestBackend();

    platform::MemoryStore& store() { return *m_store; }
    RecordingPush& push() { return *m_push; }
    sandbox::IdentityEndpoint& identity() { return m_identity; }
    app::CloudServices& services() { return app::CloudServices::instance(); }
    bool isRest() const { return m_server.isRunning(); }

    // Writes the node as another device or the server would, bypassing the app's client.
    void setNode(const std::string& path, const nlohmann::json& value);

    // A signed-in session of user "501".
    static app::SignInData session(const std::string& userId = "501");

private:
    QTemporaryDir m_dir;
    std::shared_ptr<platform::MemoryStore> m_store;
    sandbox::SandboxServer m_server;
    sandbox::RtdbEndpoint m_endpoint;
    sandbox::IdentityEndpoint m_identity;
    RecordingPush* m_push = nullptr;
};

}  // namespace cloud_test
