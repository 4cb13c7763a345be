#pragma once

#include "platform/cloud/memory_store.h"
#include "platform/cloud/realtime_database.h"

#include <QObject>
#include <map>
#include <memory>

namespace platform {

// A client of a MemoryStore: the realtime database for tests and the sandbox. Several clients
// may share one store, as several devices share one database; each has its own connection, whose
// end (goOffline() or destruction) applies its on-disconnect writes. Events are posted to the
// thread that created the client.
class InMemoryDatabase : public RealtimeDatabase {
public:
    explicit InMemoryDatabase(std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>());
    ~InMemoryDatabase() override;

    const std::shared_ptr<MemoryStore>& store() const { return m_store; }

    QCoro::Task<DataSnapshot> read(DatabasePath::Keys path, QuerySpec spec) override;
    QCoro::Task<> write(DatabasePath::Keys path, nlohmann::json value) override;
    QCoro::Task<> merge(DatabasePath::Keys path, nlohmann::json children) override;
    Subscription listen(DatabasePath::Keys path, QuerySpec spec, int eventMask, DatabaseEventHandler onEvent,
                        DatabaseErrorHandler onError) override;
    QCoro::Task<> goOffline() override;

protected:
    QCoro::Task<Tagged> readTagged(DatabasePath::Keys path) override;
    QCoro::Task<std::optional<Tagged>> writeIfTag(DatabasePath::Keys path, std::string tag,
                                                  nlohmann::json value) override;

private:
    struct Listener;
    void applyOnDisconnectWrites();
    void stopListeners();

    std::shared_ptr<MemoryStore> m_store;
    QObject m_context;  // events are posted to its thread
    std::map<int, std::shared_ptr<Listener>> m_listeners;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace platform
