/*
 * Gives the chat tests a cloud in memory: a database that can refuse writes or listeners on
 * demand, and a world that shares it among users. Helpers made by the world work through that
 * database, so its counters and failures apply to them. The world's own set() and at() go straight
 * to the store beneath and are touched by neither.
 */
#pragma once

#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "app/firebase/firebase_helper.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/in_memory_database.h"
#include "platform/cloud/memory_store.h"
#include "tests/app/support/cloud_test_backend.h"

namespace chat_test {

// The in-memory database, counting open listeners by path, and refusing what it is told to: the
// next listeners (each told of an error at once), or every write while `failWrites`.
class ChatTestDatabase : public platform::InMemoryDatabase {
public:
    using InMemoryDatabase::InMemoryDatabase;

    // How many of the coming listen() calls to refuse. Each refusal uses one up, so with 1 the
    // first attempt fails and a retry succeeds.
    int failListens = 0;
    bool failWrites = false;
    // Raised by each listen() call, refused ones included, and not lowered when a subscription
    // ends.
    int listensOpened = 0;
    int reads = 0;

    QCoro::Task<platform::DataSnapshot> read(platform::DatabasePath::Keys path,
                                             platform::QuerySpec spec) override {
        // Counted before the read is awaited, so one that fails later is counted too.
        ++reads;
        co_return co_await InMemoryDatabase::read(std::move(path), std::move(spec));
    }

    QCoro::Task<> write(platform::DatabasePath::Keys path, nlohmann::json value) override {
        // Thrown inside the coroutine, so the caller meets it on awaiting the task, as with a
        // refusal that comes from a server.
        if (failWrites) throw platform::DatabaseError(u"permission-denied"_qs, u"Permission denied"_qs);
        co_await InMemoryDatabase::write(std::move(path), std::move(value));
    }
    QCoro::Task<> merge(platform::DatabasePath::Keys path, nlohmann::json children) override {
        if (failWrites) throw platform::DatabaseError(u"permission-denied"_qs, u"Permission denied"_qs);
        co_await InMemoryDatabase::merge(std::move(path), std::move(children));
    }

protected:
    QCoro::Task<std::optional<Tagged>> writeIfTag(platform::DatabasePath::Keys path, std::string tag,
                                                  nlohmann::json value) override {
        // Conditional writes take this path instead of write(), so they need the same check for
        // failWrites to cover them.
        if (failWrites) throw platform::DatabaseError(u"permission-denied"_qs, u"Permission denied"_qs);
        co_return co_await InMemoryDatabase::writeIfTag(std::move(path), std::move(tag), std::move(value));
    }

public:
    platform::Subscription listen(platform::DatabasePath::Keys path, platform::QuerySpec spec, int eventMask,
                                  platform::DatabaseEventHandler onEvent,
                                  platform::DatabaseErrorHandler onError) override {
        ++listensOpened;
        if (failListens > 0) {
            --failListens;
            // Shared by the timer and the subscription. Ending the subscription before the timer
            // fires clears it, and no error reaches a listener that has already gone.
            auto alive = std::make_shared<bool>(true);
            // The error waits for the event loop, so the caller already holds its subscription by
            // the time the handler runs.
            QTimer::singleShot(0, [alive, onError] {
                if (*alive && onError) onError(platform::DatabaseError(u"disconnected"_qs, u"lost"_qs));
            });
            return platform::Subscription([alive] { *alive = false; });
        }
        return InMemoryDatabase::listen(std::move(path), std::move(spec), eventMask, std::move(onEvent),
                                        std::move(onError));
    }
};

// One database shared by the students of a test, and the cloud services (push topics) around it.
struct ChatWorld {
    cloud_test::CloudTestBackend backend;
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    // Built on the store above, which must stay declared first because members are initialised in
    // that order.
    ChatTestDatabase database{store};

    // All helpers use the same database object, whatever the user, so a write by one is seen by
    // the others and the counters add up over all of them.
    app::FirebaseHelper helper(const std::string& userId = "42") {
        return app::FirebaseHelper(database, database, cloud_test::CloudTestBackend::session(userId));
    }
    // Works even while failWrites is set, which lets a test prepare or clear data at any time.
    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(path), value);
    }
    nlohmann::json at(const std::string& path) const {
        return store->read(platform::DatabasePath::parse(path));
    }
};

// The name is derived from the id, so user "7" is called "N7" and a test can tell senders apart by
// either field.
inline nlohmann::json message(const std::string& userId, const std::string& text, std::int64_t postedAt) {
    return {{"userId", userId}, {"userName", "N" + userId}, {"userComment", text}, {"postedAt", postedAt}};
}

}  // namespace chat_test
