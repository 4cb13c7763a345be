#pragma once

#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/rest_database.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"

#include <QNetworkAccessManager>
#include <memory>
#include <string>

// One database under test over one shared store: in memory, or the REST client talking to the
// sandbox over loopback. `store()` is a second writer that bypasses the client.
class DatabaseBackend {
public:
    explicit DatabaseBackend(const std::string& kind);
    ~DatabaseBackend();

    platform::RealtimeDatabase& db() { return *m_db; }
    platform::MemoryStore& store() { return *m_store; }
    bool isRest() const { return m_rest != nullptr; }
    // Cuts the client's event streams as a lost connection would (nothing to cut in memory).
    void dropConnections();
    // A fresh client of the same data (for the on-disconnect writes of another client).
    std::unique_ptr<platform::RealtimeDatabase> newClient();

    sandbox::SandboxServer& server() { return m_server; }
    sandbox::RtdbEndpoint& endpoint() { return m_endpoint; }
    sandbox::IdentityEndpoint& identity() { return m_identity; }
    QNetworkAccessManager& network() { return m_network; }
    platform::RestDatabase* rest() { return m_rest; }

private:
    std::shared_ptr<platform::MemoryStore> m_store;
    sandbox::SandboxServer m_server;
    sandbox::RtdbEndpoint m_endpoint;
    sandbox::IdentityEndpoint m_identity;
    QNetworkAccessManager m_network;
    std::unique_ptr<platform::RealtimeDatabase> m_db;
    platform::RestDatabase* m_rest = nullptr;
};
