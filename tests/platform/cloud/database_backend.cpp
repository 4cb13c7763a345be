/*
 * Builds a test database over one shared store, either an in-memory client or a REST client of a
 * loopback server, and hands out further clients of the same data.
 */
#include "database_backend.h"

DatabaseBackend::DatabaseBackend(const std::string& kind)
    : m_store(std::make_shared<platform::MemoryStore>()), m_endpoint(m_store) {
    if (kind == "memory") {
        m_db = std::make_unique<platform::InMemoryDatabase>(m_store);
        return;
    }
    m_endpoint.mountOn(m_server, "rtdb/");
    m_identity.mountOn(m_server, "identity/");
    // Must come before newClient(), which returns an in-memory client while the server isn't
    // running.
    m_server.start();
    m_db = newClient();
    m_rest = static_cast<platform::RestDatabase*>(m_db.get());
}

DatabaseBackend::~DatabaseBackend() {
    // Ends the client while its server still runs.
    m_db.reset();
    if (m_server.isRunning()) m_server.stop();
}

std::unique_ptr<platform::RealtimeDatabase> DatabaseBackend::newClient() {
    if (!m_server.isRunning()) return std::make_unique<platform::InMemoryDatabase>(m_store);
    platform::RestStreamOptions options;
    options.initialBackoff = std::chrono::milliseconds(20);
    options.maxBackoff = std::chrono::milliseconds(200);
    return std::make_unique<platform::RestDatabase>(
        QUrl(QString::fromStdString(m_server.baseUrl() + "rtdb/")), &m_network, platform::AuthTokenProvider(),
        options);
}

void DatabaseBackend::dropConnections() { m_endpoint.dropStreams(); }
