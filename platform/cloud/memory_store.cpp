/*
 * Holds one JSON tree and a table of listeners behind a single mutex. A write is normalized, then
 * under the lock its server values are resolved against the current tree, and one commit step
 * changes the tree and calls the listeners it concerns. The resolving and committing steps take no
 * lock themselves: their callers must already hold it, as the mutex is not recursive.
 */
#include "platform/cloud/memory_store.h"

#include "platform/cloud/database_error.h"
#include "platform/cloud/json_tree.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace platform {

MemoryStore::MemoryStore() : m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void MemoryStore::setClock(Clock clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

// Objects keep their keys sorted, so the order in which members were added does not affect the
// tag. An absent node is hashed as the text null and so has a tag too, which lets a caller require
// that nothing is there yet.
std::string MemoryStore::tagOf(const nlohmann::json& value) {
    QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(value.dump()), QCryptographicHash::Sha1);
    return digest.toBase64().toStdString();
}

nlohmann::json MemoryStore::read(const DatabasePath::Keys& path) const {
    std::lock_guard lock(m_mutex);
    return JsonTree::get(m_root, path);
}

std::pair<nlohmann::json, std::string> MemoryStore::readTagged(const DatabasePath::Keys& path) const {
    std::lock_guard lock(m_mutex);
    nlohmann::json value = JsonTree::get(m_root, path);
    return {value, tagOf(value)};
}

nlohmann::json MemoryStore::resolve(const nlohmann::json& value, const DatabasePath::Keys& path) const {
    if (!value.is_object()) return value;
    auto sv = value.find(".sv");
    if (sv != value.end()) {
        if (*sv == "timestamp") return m_clock();
        if (sv->is_object() && sv->contains("increment") && (*sv)["increment"].is_number()) {
            const nlohmann::json& by = (*sv)["increment"];
            nlohmann::json current = JsonTree::get(m_root, path);
            // With no number stored, the increment itself becomes the value, as if counting from
            // zero.
            if (!current.is_number()) return by;
            // Two integers stay an integer, 5 and 2 giving 7; otherwise the sum is a double, 5 and
            // 0.5 giving 5.5.
            if (current.is_number_integer() && by.is_number_integer())
                return current.get<int64_t>() + by.get<int64_t>();
            return current.get<double>() + by.get<double>();
        }
        throw DatabaseError(QStringLiteral("invalid-data"), QStringLiteral("Unknown server value"));
    }
    nlohmann::json out = nlohmann::json::object();
    // The path grows with the descent, so a nested increment reads the stored value at its own
    // location.
    for (const auto& [key, child] : value.items())
        out[key] = resolve(child, DatabasePath::concat(path, {key}));
    return out;
}

void MemoryStore::set(const DatabasePath::Keys& path, const nlohmann::json& value) {
    // This needs no shared state, so it runs outside the lock, and an invalid key throws before
    // anything is touched.
    nlohmann::json normal = JsonTree::normalize(value);
    std::lock_guard lock(m_mutex);
    commit({{path, resolve(normal, path)}});
}

void MemoryStore::update(const DatabasePath::Keys& path, const nlohmann::json& children) {
    if (!children.is_object())
        throw DatabaseError(QStringLiteral("invalid-data"),
                            QStringLiteral("An update needs an object of children"));
    std::vector<Write> writes;
    for (const auto& [key, child] : children.items()) {
        writes.push_back({DatabasePath::concat(path, DatabasePath::parse(key)), JsonTree::normalize(child)});
    }
    std::lock_guard lock(m_mutex);
    // All values are resolved before the first is written, so increments see the tree as it was
    // before the update, and an unknown server value throws with nothing written.
    for (auto& write : writes) write.value = resolve(write.value, write.path);
    commit(std::move(writes));
}

std::optional<std::pair<nlohmann::json, std::string>> MemoryStore::compareAndSet(
    const DatabasePath::Keys& path, const std::string& tag, const nlohmann::json& value) {
    nlohmann::json normal = JsonTree::normalize(value);
    std::lock_guard lock(m_mutex);
    nlohmann::json current = JsonTree::get(m_root, path);
    std::string currentTag = tagOf(current);
    // The comparison and the commit share one lock, so no other write can come between them.
    if (currentTag != tag) return std::make_pair(std::move(current), std::move(currentTag));
    commit({{path, resolve(normal, path)}});
    return std::nullopt;
}

void MemoryStore::commit(std::vector<Write> writes) {
    for (const auto& write : writes) JsonTree::put(m_root, write.path, write.value);
    for (auto& [id, entry] : m_listeners) {
        std::vector<QueryView::Put> puts;
        for (const auto& write : writes) {
            // A write at or above the listener replaces its whole node: writing {"b":1} at a
            // reaches a listener at a/b as 1 with an empty path, or as null if b is missing.
            if (DatabasePath::isPrefix(write.path, entry.path)) {
                puts.push_back({{}, JsonTree::get(write.value, entry.path, write.path.size())});
            } else if (DatabasePath::isPrefix(entry.path, write.path)) {
                // A write below the listener keeps the rest of its path: one at a/b/c reaches a
                // listener at a as b/c.
                puts.push_back({DatabasePath::tail(write.path, entry.path.size()), write.value});
            }
        }
        // One call carries the whole batch, so a listener sees a multi-path update as a single
        // change.
        if (!puts.empty()) entry.listener(std::move(puts));
    }
}

int MemoryStore::listen(const DatabasePath::Keys& path, Listener listener) {
    std::lock_guard lock(m_mutex);
    listener({{{}, JsonTree::get(m_root, path)}});
    int id = m_nextId++;
    m_listeners.emplace(id, Entry{path, std::move(listener)});
    return id;
}

void MemoryStore::unlisten(int id) {
    std::lock_guard lock(m_mutex);
    m_listeners.erase(id);
}

}  // namespace platform
