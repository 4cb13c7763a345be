/*
 * Holds what a database needs whatever its protocol: references, the transaction loop and the list
 * of writes kept for the end of the connection. transact() is built on the derived class's
 * readTagged() and writeIfTag(). On-disconnect writes only gather in memory here, until the
 * derived class collects them with takeOnDisconnectWrites().
 */
#include "platform/cloud/realtime_database.h"

#include "platform/cloud/database_reference.h"
#include "platform/cloud/json_tree.h"

namespace platform {

DatabaseReference RealtimeDatabase::root() { return DatabaseReference(this, {}); }

DatabaseReference RealtimeDatabase::ref(const QString& path) {
    return DatabaseReference(this, DatabasePath::parse(path));
}

QCoro::Task<TransactionResult> RealtimeDatabase::transact(DatabasePath::Keys path,
                                                          TransactionHandler handler) {
    QString key = path.empty() ? QString() : QString::fromStdString(path.back());
    Tagged current = co_await readTagged(path);
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
        // An empty optional aborts; an optional holding JSON null goes on and is written as null.
        std::optional<nlohmann::ordered_json> next = handler(DataSnapshot(key, current.value));
        if (!next) co_return TransactionResult{false, DataSnapshot(key, current.value)};
        nlohmann::json value = JsonTree::normalize(JsonTree::fromOrdered(*next));
        std::optional<Tagged> conflict = co_await writeIfTag(path, current.tag, value);
        if (!conflict) {
            // Server values in the written value are resolved by the database: read it back.
            if (value.dump().find("\".sv\"") != std::string::npos) value = (co_await readTagged(path)).value;
            co_return TransactionResult{true, DataSnapshot(key, value)};
        }
        // The conflict answer already carries the newer value and its tag, so the next round needs
        // no read of its own.
        current = std::move(*conflict);
    }
    throw DatabaseError(QStringLiteral("max-retries"),
                        QStringLiteral("The transaction at %1 gave up after %2 conflicting writes")
                            .arg(QString::fromStdString(DatabasePath::join(path)))
                            .arg(kMaxTransactionAttempts));
}

void RealtimeDatabase::addOnDisconnect(DatabasePath::Keys path, std::optional<nlohmann::json> value,
                                       bool merge) {
    m_onDisconnect.push_back({std::move(path), value.value_or(nlohmann::json()), merge});
}

void RealtimeDatabase::cancelOnDisconnect(const DatabasePath::Keys& path) {
    // Works by prefix: cancelling at rooms/a also drops a write queued for rooms/a/x, but keeps
    // one for rooms.
    std::erase_if(m_onDisconnect,
                  [&](const PendingWrite& write) { return DatabasePath::isPrefix(path, write.path); });
}

std::vector<RealtimeDatabase::PendingWrite> RealtimeDatabase::takeOnDisconnectWrites() {
    return std::exchange(m_onDisconnect, {});
}

}  // namespace platform
