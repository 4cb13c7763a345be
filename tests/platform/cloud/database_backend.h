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

    platform::RealtimeDatabase& db() { return *db_; }
    platform::MemoryStore& store() { return *store_; }
    bool isRest() const { return rest_ != nullptr; }
    // Cuts the client's event streams as a lost connection would (nothing to cut in memory).
    void dropConnections();
    // A fresh client of the same data (for the on-disconnect writes of another client).
    std::unique_ptr<platform::RealtimeDatabase> newClient();

    sandbox::SandboxServer& server() { return server_; }
    sandbox::RtdbEndpoint& endpoint() { return endpoint_; }
    sandbox::IdentityEndpoint& identity() { return identity_; }
    QNetworkAccessManager& network() { return network_; }
    platform::RestDatabase* rest() { return rest_; }

private:
    std::shared_ptr<platform::MemoryStore> store_;
    sandbox::SandboxServer server_;
    sandbox::RtdbEndpoint endpoint_;
    sandbox::IdentityEndpoint identity_;
    QNetworkAccessManager network_;
    std::unique_ptr<platform::RealtimeDatabase> db_;
    platform::RestDatabase* rest_ = nullptr;
};
