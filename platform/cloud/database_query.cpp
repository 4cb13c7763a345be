#include "platform/cloud/database_query.h"

#include "platform/cloud/json_tree.h"

namespace platform {
namespace {
[[noreturn]] void invalidQuery(const QString& why) { throw DatabaseError(QStringLiteral("invalid-query"), why); }
}  // namespace

DatabaseQuery::DatabaseQuery(RealtimeDatabase* database, DatabasePath::Keys path, QuerySpec spec)
    : database_(database), path_(std::move(path)), spec_(std::move(spec)) {}

DatabaseQuery DatabaseQuery::withOrder(QuerySpec::Order order, const std::string& childPath) const {
    if (spec_.orderSet) invalidQuery(QStringLiteral("A query can have one order only"));
    QuerySpec spec = spec_;
    spec.order = order;
    spec.orderSet = true;
    spec.childPath = childPath;
    return DatabaseQuery(database_, path_, spec);
}

DatabaseQuery DatabaseQuery::orderByChild(const QString& childPath) const {
    auto keys = DatabasePath::parse(childPath);
    if (keys.empty()) invalidQuery(QStringLiteral("orderByChild needs a child path"));
    return withOrder(QuerySpec::Order::Child, DatabasePath::join(keys));
}

DatabaseQuery DatabaseQuery::orderByKey() const { return withOrder(QuerySpec::Order::Key, {}); }
DatabaseQuery DatabaseQuery::orderByValue() const { return withOrder(QuerySpec::Order::Value, {}); }

DatabaseQuery DatabaseQuery::withBound(bool start, bool end, const nlohmann::ordered_json& value,
                                       const std::optional<QString>& key) const {
    if ((start && spec_.start) || (end && spec_.end)) invalidQuery(QStringLiteral("A query bound is set twice"));
    if (value.is_object() || value.is_array()) invalidQuery(QStringLiteral("A query bound must be a scalar"));
    if (spec_.order == QuerySpec::Order::Key && !value.is_string() && spec_.orderSet)
        invalidQuery(QStringLiteral("A bound on a key order must be a text"));
    QuerySpec spec = spec_;
    QuerySpec::Bound bound{JsonTree::fromOrdered(value),
                           key ? std::optional<std::string>(key->toStdString()) : std::nullopt};
    if (start) spec.start = bound;
    if (end) spec.end = bound;
    return DatabaseQuery(database_, path_, spec);
}

DatabaseQuery DatabaseQuery::startAt(const nlohmann::ordered_json& value, const std::optional<QString>& key) const {
    return withBound(true, false, value, key);
}
DatabaseQuery DatabaseQuery::endAt(const nlohmann::ordered_json& value, const std::optional<QString>& key) const {
    return withBound(false, true, value, key);
}
DatabaseQuery DatabaseQuery::equalTo(const nlohmann::ordered_json& value, const std::optional<QString>& key) const {
    return withBound(true, true, value, key);
}

DatabaseQuery DatabaseQuery::limitToFirst(int limit) const {
    if (spec_.hasLimit()) invalidQuery(QStringLiteral("A query can have one limit only"));
    if (limit <= 0) invalidQuery(QStringLiteral("A query limit must be positive"));
    QuerySpec spec = spec_;
    spec.limitFirst = limit;
    return DatabaseQuery(database_, path_, spec);
}

DatabaseQuery DatabaseQuery::limitToLast(int limit) const {
    if (spec_.hasLimit()) invalidQuery(QStringLiteral("A query can have one limit only"));
    if (limit <= 0) invalidQuery(QStringLiteral("A query limit must be positive"));
    QuerySpec spec = spec_;
    spec.limitLast = limit;
    return DatabaseQuery(database_, path_, spec);
}

QCoro::Task<DataSnapshot> DatabaseQuery::get() const { return database_->read(path_, spec_); }

Subscription DatabaseQuery::listen(int eventMask, DatabaseEventHandler onEvent, DatabaseErrorHandler onError) const {
    return database_->listen(path_, spec_, eventMask, std::move(onEvent), std::move(onError));
}

Subscription DatabaseQuery::onValue(std::function<void(const DataSnapshot&)> onValue, DatabaseErrorHandler onError) const {
    return listen(static_cast<int>(DatabaseEventType::Value),
                  [onValue = std::move(onValue)](const DatabaseEvent& event) { onValue(event.snapshot); },
                  std::move(onError));
}

Subscription DatabaseQuery::onChildAdded(DatabaseEventHandler onEvent, DatabaseErrorHandler onError) const {
    return listen(static_cast<int>(DatabaseEventType::ChildAdded), std::move(onEvent), std::move(onError));
}
Subscription DatabaseQuery::onChildChanged(DatabaseEventHandler onEvent, DatabaseErrorHandler onError) const {
    return listen(static_cast<int>(DatabaseEventType::ChildChanged), std::move(onEvent), std::move(onError));
}
Subscription DatabaseQuery::onChildRemoved(DatabaseEventHandler onEvent, DatabaseErrorHandler onError) const {
    return listen(static_cast<int>(DatabaseEventType::ChildRemoved), std::move(onEvent), std::move(onError));
}

}  // namespace platform
