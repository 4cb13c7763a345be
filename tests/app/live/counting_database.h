/*
 * Wraps an in-memory database so that a test can count the listeners still open and make writes
 * fail on demand. Calls pass through to an inner database built on the caller's store, so a test
 * can also change or read that store directly. A listen raises the count kept under its joined
 * path and order, and the end of the returned subscription lowers it again.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/cloud/database_error.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"

namespace live_test {

// The in-memory database, counting its open listeners by path and order, and refusing writes
// while told to (a lost connection, rules that say no).
class CountingDatabase : public platform::RealtimeDatabase {
public:
    explicit CountingDatabase(std::shared_ptr<platform::MemoryStore> store) : m_inner(std::move(store)) {}

    bool failWrites = false;

    // Listeners open on `path` ordered by `orderChild` ("" for none).
    int open(const std::string& path, const std::string& orderChild) const {
        // The key must match the one listen builds: path "a/b" ordered by "postedAt" is
        // "a/b?postedAt", and with no order it is "a/b?". A lookup by find adds no entry for a
        // path that was never listened to.
        const auto found = m_open->find(path + "?" + orderChild);
        return found == m_open->end() ? 0 : found->second;
    }

    QCoro::Task<platform::DataSnapshot> read(platform::DatabasePath::Keys path,
                                             platform::QuerySpec spec) override {
        return m_inner.read(std::move(path), std::move(spec));
    }
    QCoro::Task<> write(platform::DatabasePath::Keys path, nlohmann::json value) override {
        if (failWrites) return refused();
        return m_inner.write(std::move(path), std::move(value));
    }
    QCoro::Task<> merge(platform::DatabasePath::Keys path, nlohmann::json children) override {
        if (failWrites) return refused();
        return m_inner.merge(std::move(path), std::move(children));
    }
    platform::Subscription listen(platform::DatabasePath::Keys path, platform::QuerySpec spec, int eventMask,
                                  platform::DatabaseEventHandler onEvent,
                                  platform::DatabaseErrorHandler onError) override {
        // Built before path and spec are moved into the inner listen below.
        const std::string key = platform::DatabasePath::join(path) + "?" + spec.childPath;
        ++(*m_open)[key];
        auto inner = std::make_shared<platform::Subscription>(m_inner.listen(
            std::move(path), std::move(spec), eventMask, std::move(onEvent), std::move(onError)));
        // The closure shares ownership of the counts, so the map is still there for a subscription
        // that ends late.
        return platform::Subscription([open = m_open, key, inner] {
            --(*open)[key];
            inner->reset();
        });
    }
    QCoro::Task<> goOffline() override { return m_inner.goOffline(); }

protected:
    QCoro::Task<Tagged> readTagged(platform::DatabasePath::Keys) override {
        throw platform::DatabaseError(u"unsupported"_qs, u"not used by these tests"_qs);
    }
    QCoro::Task<std::optional<Tagged>> writeIfTag(platform::DatabasePath::Keys, std::string,
                                                  nlohmann::json) override {
        throw platform::DatabaseError(u"unsupported"_qs, u"not used by these tests"_qs);
    }

private:
    static QCoro::Task<> refused() {
        throw platform::DatabaseError(u"unavailable"_qs, u"the database refused the write"_qs);
        // Never reached, but it makes this function a coroutine: the error is kept in the task and
        // meets whoever awaits it, rather than being thrown out of write or merge.
        co_return;
    }

    platform::InMemoryDatabase m_inner;
    std::shared_ptr<std::map<std::string, int>> m_open = std::make_shared<std::map<std::string, int>>();
};

}  // namespace live_test
