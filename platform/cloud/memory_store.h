#pragma once

#include "platform/cloud/database_path.h"
#include "platform/cloud/query_view.h"

#include <QtGlobal>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The data of one in-memory database, shared by its clients and by the sandbox that serves it
// over REST. Safe to use from any thread. Each write is atomic; its listeners hear of it, in
// commit order, as puts relative to their location, called on the writing thread with the store
// locked, so a listener must hand the puts on and never call back into the store.
class MemoryStore {
public:
    using Listener = std::function<void(std::vector<QueryView::Put> puts)>;
    using Clock = std::function<qint64()>;  // milliseconds since the epoch, for server time stamps

    MemoryStore();

    nlohmann::json read(const DatabasePath::Keys& path) const;
    // The node's value with its version tag, which changes whenever the value does.
    std::pair<nlohmann::json, std::string> readTagged(const DatabasePath::Keys& path) const;

    // Server values ({".sv": "timestamp"}, {".sv": {"increment": n}}) are resolved here.
    void set(const DatabasePath::Keys& path, const nlohmann::json& value);
    // `children` maps child paths ("a" or "a/b") to their new values.
    void update(const DatabasePath::Keys& path, const nlohmann::json& children);
    // Writes when the node's tag is still `tag`; otherwise writes nothing and returns the
    // current value and tag.
    std::optional<std::pair<nlohmann::json, std::string>> compareAndSet(const DatabasePath::Keys& path,
                                                                        const std::string& tag,
                                                                        const nlohmann::json& value);

    // Registers a listener and calls it at once with the location's current value (one put of
    // the whole node), in the same locked step, so no write falls between the two.
    int listen(const DatabasePath::Keys& path, Listener listener);
    void unlisten(int id);

    void setClock(Clock clock);
    static std::string tagOf(const nlohmann::json& value);

private:
    struct Write {
        DatabasePath::Keys path;
        nlohmann::json value;
    };
    struct Entry {
        DatabasePath::Keys path;
        Listener listener;
    };

    nlohmann::json resolve(const nlohmann::json& value, const DatabasePath::Keys& path) const;
    void commit(std::vector<Write> writes);

    mutable std::mutex m_mutex;
    nlohmann::json m_root;
    std::map<int, Entry> m_listeners;
    int m_nextId = 1;
    Clock m_clock;
};

}  // namespace platform
