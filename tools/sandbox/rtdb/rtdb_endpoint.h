#pragma once

#include "platform/cloud/memory_store.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace sandbox {

class IdentityEndpoint;
class SandboxServer;

// The realtime database's REST protocol over an in-memory database: GET (once, or as an event
// stream with "Accept: text/event-stream"), PUT, PATCH, POST (push) and DELETE on
// "<prefix><path>.json", queries as query parameters, "X-Firebase-ETag" and "if-match" for
// conditional writes. With an identity endpoint and auth required, every request needs a valid
// "auth" ID token; an expired or revoked one ends its streams with "auth_revoked".
class RtdbEndpoint {
public:
    explicit RtdbEndpoint(
        std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>());
    ~RtdbEndpoint();
    RtdbEndpoint(const RtdbEndpoint&) = delete;
    RtdbEndpoint& operator=(const RtdbEndpoint&) = delete;

    const std::shared_ptr<platform::MemoryStore>& store() const { return m_store; }
    // Puts the JSON document `file` in place of the whole tree; throws std::runtime_error naming
    // the file when it cannot be read or parsed.
    void loadSeed(const std::filesystem::path& file);

    // Serves "<prefix>..." ("rtdb/"). The endpoint must outlive the server's run.
    void mountOn(SandboxServer& server, const std::string& prefix = "rtdb/");
    void requireAuth(const IdentityEndpoint* identity);
    void setKeepAliveInterval(std::chrono::milliseconds interval);

    // Ends every open event stream, as a dropped connection would.
    void dropStreams();
    int openStreams() const;

    struct Connection;

private:
    std::shared_ptr<platform::MemoryStore> m_store;
    const IdentityEndpoint* m_identity = nullptr;
    std::chrono::milliseconds m_keepAlive{30000};
    mutable std::mutex m_mutex;
    std::set<std::shared_ptr<Connection>> m_connections;
};

}  // namespace sandbox
