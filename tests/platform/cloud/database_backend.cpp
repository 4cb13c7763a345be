#include "database_backend.h"

DatabaseBackend::DatabaseBackend(const std::string& kind)
    : store_(std::make_shared<platform::MemoryStore>()), endpoint_(store_) {
    if (kind == "memory") {
        db_ = std::make_unique<platform::InMemoryDatabase>(store_);
        return;
    }
    endpoint_.mountOn(server_, "rtdb/");
    identity_.mountOn(server_, "identity/");
    server_.start();
    db_ = newClient();
    rest_ = static_cast<platform::RestDatabase*>(db_.get());
}

DatabaseBackend::~DatabaseBackend() {
    db_.reset();
    if (server_.isRunning()) server_.stop();
}

std::unique_ptr<platform::RealtimeDatabase> DatabaseBackend::newClient() {
    if (!server_.isRunning()) return std::make_unique<platform::InMemoryDatabase>(store_);
    platform::RestStreamOptions options;
    options.initialBackoff = std::chrono::milliseconds(20);
    options.maxBackoff = std::chrono::milliseconds(200);
    return std::make_unique<platform::RestDatabase>(QUrl(QString::fromStdString(server_.baseUrl() + "rtdb/")),
                                                    &network_, platform::AuthTokenProvider(), options);
}

void DatabaseBackend::dropConnections() { endpoint_.dropStreams(); }
