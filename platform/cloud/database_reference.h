#pragma once

#include "platform/cloud/database_query.h"
#include "platform/cloud/on_disconnect.h"

namespace platform {

// A location in the database: reads and listeners of its query side, plus writes.
class DatabaseReference : public DatabaseQuery {
public:
    DatabaseReference(RealtimeDatabase* database, DatabasePath::Keys path);

    // `path` may name several levels ("a/b/c"); each key is checked (DatabasePath).
    DatabaseReference child(const QString& path) const;
    DatabaseReference parent() const;  // the root is its own parent
    DatabaseReference root() const;
    // A new child whose key sorts after every key pushed before it (no round trip).
    DatabaseReference push() const;

    QCoro::Task<> set(const nlohmann::ordered_json& value) const;
    QCoro::Task<> update(const nlohmann::ordered_json& children) const;
    QCoro::Task<> remove() const;
    QCoro::Task<TransactionResult> runTransaction(TransactionHandler handler) const;
    OnDisconnect onDisconnect() const;
};

}  // namespace platform
