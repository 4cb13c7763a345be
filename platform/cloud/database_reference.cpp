/*
 * Adds navigation and writes to the query class. Navigation only computes another path, without
 * contacting the database; the writes convert ordered JSON to the plain form and pass it on with
 * this path. References start with a default spec, as the constructor gives none.
 */
#include "platform/cloud/database_reference.h"

#include "platform/cloud/json_tree.h"
#include "platform/cloud/push_key_generator.h"

namespace platform {

DatabaseReference::DatabaseReference(RealtimeDatabase* database, DatabasePath::Keys path)
    : DatabaseQuery(database, std::move(path)) {}

DatabaseReference DatabaseReference::child(const QString& path) const {
    // The path is relative: at "a", child("b/c") leads to "a/b/c", and an empty path to the same
    // location.
    return DatabaseReference(m_database, DatabasePath::concat(m_path, DatabasePath::parse(path)));
}

DatabaseReference DatabaseReference::parent() const {
    if (m_path.empty()) return *this;
    return DatabaseReference(m_database, DatabasePath::Keys(m_path.begin(), m_path.end() - 1));
}

DatabaseReference DatabaseReference::root() const { return DatabaseReference(m_database, {}); }

// Nothing is written here; the new key reaches the database only through a write on the returned
// reference.
DatabaseReference DatabaseReference::push() const { return child(PushKeyGenerator::next()); }

QCoro::Task<> DatabaseReference::set(const nlohmann::ordered_json& value) const {
    return m_database->write(m_path, JsonTree::fromOrdered(value));
}

QCoro::Task<> DatabaseReference::update(const nlohmann::ordered_json& children) const {
    // This is not a coroutine, so the error is thrown by the call itself, not when the task is
    // awaited.
    if (!children.is_object())
        throw DatabaseError(QStringLiteral("invalid-data"),
                            QStringLiteral("An update needs an object of children"));
    return m_database->merge(m_path, JsonTree::fromOrdered(children));
}

// A default-constructed JSON value is null, which a snapshot reads as absent.
QCoro::Task<> DatabaseReference::remove() const { return m_database->write(m_path, nlohmann::json()); }

QCoro::Task<TransactionResult> DatabaseReference::runTransaction(TransactionHandler handler) const {
    return m_database->transact(m_path, std::move(handler));
}

OnDisconnect DatabaseReference::onDisconnect() const { return OnDisconnect(m_database, m_path); }

}  // namespace platform
