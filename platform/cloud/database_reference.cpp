#include "platform/cloud/database_reference.h"

#include "platform/cloud/json_tree.h"
#include "platform/cloud/push_key_generator.h"

namespace platform {

DatabaseReference::DatabaseReference(RealtimeDatabase* database, DatabasePath::Keys path)
    : DatabaseQuery(database, std::move(path)) {}

DatabaseReference DatabaseReference::child(const QString& path) const {
    return DatabaseReference(database_, DatabasePath::concat(path_, DatabasePath::parse(path)));
}

DatabaseReference DatabaseReference::parent() const {
    if (path_.empty()) return *this;
    return DatabaseReference(database_, DatabasePath::Keys(path_.begin(), path_.end() - 1));
}

DatabaseReference DatabaseReference::root() const { return DatabaseReference(database_, {}); }

DatabaseReference DatabaseReference::push() const { return child(PushKeyGenerator::next()); }

QCoro::Task<> DatabaseReference::set(const nlohmann::ordered_json& value) const {
    return database_->write(path_, JsonTree::fromOrdered(value));
}

QCoro::Task<> DatabaseReference::update(const nlohmann::ordered_json& children) const {
    if (!children.is_object())
        throw DatabaseError(QStringLiteral("invalid-data"), QStringLiteral("An update needs an object of children"));
    return database_->merge(path_, JsonTree::fromOrdered(children));
}

QCoro::Task<> DatabaseReference::remove() const { return database_->write(path_, nlohmann::json()); }

QCoro::Task<TransactionResult> DatabaseReference::runTransaction(TransactionHandler handler) const {
    return database_->transact(path_, std::move(handler));
}

OnDisconnect DatabaseReference::onDisconnect() const { return OnDisconnect(database_, path_); }

}  // namespace platform
