/*
 * Builds queries step by step and hands the finished path and spec to a RealtimeDatabase. Each
 * builder checks the current spec, changes a copy and returns a new query, so one query can be the
 * base of several others. Orders go through withOrder, ranges through withBound and the
 * single-event listeners through listen. The database is held by plain pointer and must outlive
 * the calls made through the query.
 */
#include "platform/cloud/database_query.h"

#include "platform/cloud/json_tree.h"

namespace platform {
namespace {
[[noreturn]] void invalidQuery(const QString& why) {
    throw DatabaseError(QStringLiteral("invalid-query"), why);
}
}  // namespace

DatabaseQuery::DatabaseQuery(RealtimeDatabase* database, DatabasePath::Keys path, QuerySpec spec)
    : m_database(database), m_path(std::move(path)), m_spec(std::move(spec)) {}

DatabaseQuery DatabaseQuery::withOrder(QuerySpec::Order order, const std::string& childPath) const {
    // orderSet marks an order the caller chose, whatever the value of order itself, so asking for
    // the same order twice fails as well.
    if (m_spec.orderSet) invalidQuery(QStringLiteral("A query can have one order only"));
    QuerySpec spec = m_spec;
    spec.order = order;
    spec.orderSet = true;
    spec.childPath = childPath;
    return DatabaseQuery(m_database, m_path, spec);
}

DatabaseQuery DatabaseQuery::orderByChild(const QString& childPath) const {
    // Parsing and joining again brings the path to one form: "/a//b/" is stored as "a/b", while
    // "/" has no keys and is refused. A forbidden character fails inside parse, with
    // "invalid-path" rather than "invalid-query".
    auto keys = DatabasePath::parse(childPath);
    if (keys.empty()) invalidQuery(QStringLiteral("orderByChild needs a child path"));
    return withOrder(QuerySpec::Order::Child, DatabasePath::join(keys));
}

DatabaseQuery DatabaseQuery::orderByKey() const { return withOrder(QuerySpec::Order::Key, {}); }
DatabaseQuery DatabaseQuery::orderByValue() const { return withOrder(QuerySpec::Order::Value, {}); }

// Sets one end of the range, or both to the same bound when both flags are true, as equalTo does.
// startAt and endAt can be combined because each tests only its own end, but equalTo after either
// of them throws.
DatabaseQuery DatabaseQuery::withBound(bool start, bool end, const nlohmann::ordered_json& value,
                                       const std::optional<QString>& key) const {
    if ((start && m_spec.start) || (end && m_spec.end))
        invalidQuery(QStringLiteral("A query bound is set twice"));
    // Null is neither an object nor an array, so it passes as a bound.
    if (value.is_object() || value.is_array()) invalidQuery(QStringLiteral("A query bound must be a scalar"));
    if (m_spec.order == QuerySpec::Order::Key && !value.is_string() && m_spec.orderSet)
        invalidQuery(QStringLiteral("A bound on a key order must be a text"));
    QuerySpec spec = m_spec;
    // A bound without a key holds nullopt, which stays distinct from a bound whose key is an empty
    // text.
    QuerySpec::Bound bound{JsonTree::fromOrdered(value),
                           key ? std::optional<std::string>(key->toStdString()) : std::nullopt};
    if (start) spec.start = bound;
    if (end) spec.end = bound;
    return DatabaseQuery(m_database, m_path, spec);
}

DatabaseQuery DatabaseQuery::startAt(const nlohmann::ordered_json& value,
                                     const std::optional<QString>& key) const {
    return withBound(true, false, value, key);
}
DatabaseQuery DatabaseQuery::endAt(const nlohmann::ordered_json& value,
                                   const std::optional<QString>& key) const {
    return withBound(false, true, value, key);
}
DatabaseQuery DatabaseQuery::equalTo(const nlohmann::ordered_json& value,
                                     const std::optional<QString>& key) const {
    return withBound(true, true, value, key);
}

DatabaseQuery DatabaseQuery::limitToFirst(int limit) const {
    if (m_spec.hasLimit()) invalidQuery(QStringLiteral("A query can have one limit only"));
    // Zero is refused too, so a limit stored in a spec here is at least 1.
    if (limit <= 0) invalidQuery(QStringLiteral("A query limit must be positive"));
    QuerySpec spec = m_spec;
    spec.limitFirst = limit;
    return DatabaseQuery(m_database, m_path, spec);
}

DatabaseQuery DatabaseQuery::limitToLast(int limit) const {
    if (m_spec.hasLimit()) invalidQuery(QStringLiteral("A query can have one limit only"));
    if (limit <= 0) invalidQuery(QStringLiteral("A query limit must be positive"));
    QuerySpec spec = m_spec;
    spec.limitLast = limit;
    return DatabaseQuery(m_database, m_path, spec);
}

// The path and the spec are passed by value, so the query may be a temporary that is gone before
// the task is awaited.
QCoro::Task<DataSnapshot> DatabaseQuery::get() const { return m_database->read(m_path, m_spec); }

// One subscription can serve several event types: Value and ChildAdded together give the mask 3.
Subscription DatabaseQuery::listen(int eventMask, DatabaseEventHandler onEvent,
                                   DatabaseErrorHandler onError) const {
    return m_database->listen(m_path, m_spec, eventMask, std::move(onEvent), std::move(onError));
}

Subscription DatabaseQuery::onValue(std::function<void(const DataSnapshot&)> onValue,
                                    DatabaseErrorHandler onError) const {
    // The wrapper drops the event's type and previous key. It is never empty itself, so an empty
    // onValue shows up only when the first event arrives and the call throws.
    return listen(
        static_cast<int>(DatabaseEventType::Value),
        [onValue = std::move(onValue)](const DatabaseEvent& event) { onValue(event.snapshot); },
        std::move(onError));
}

// The child listeners pass on the whole event, because the handler needs previousChildKey to place
// the child in the query order.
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
