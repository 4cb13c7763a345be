#pragma once

#include "platform/bloc/subscription.h"
#include "platform/cloud/realtime_database.h"

namespace platform {

// A location with an optional order, range and limit. Queries are values: each method answers a
// new query. A second order or limit, a non-positive limit or a range on a key order that is
// not a text fail with DatabaseError ("invalid-query").
class DatabaseQuery {
public:
    DatabaseQuery(RealtimeDatabase* database, DatabasePath::Keys path, QuerySpec spec = {});

    QString path() const { return QString::fromStdString(DatabasePath::join(m_path)); }
    QString key() const { return m_path.empty() ? QString() : QString::fromStdString(m_path.back()); }
    const QuerySpec& spec() const { return m_spec; }
    RealtimeDatabase* database() const { return m_database; }

    DatabaseQuery orderByChild(const QString& childPath) const;
    DatabaseQuery orderByKey() const;
    DatabaseQuery orderByValue() const;
    DatabaseQuery startAt(const nlohmann::ordered_json& value, const std::optional<QString>& key = {}) const;
    DatabaseQuery endAt(const nlohmann::ordered_json& value, const std::optional<QString>& key = {}) const;
    DatabaseQuery equalTo(const nlohmann::ordered_json& value, const std::optional<QString>& key = {}) const;
    DatabaseQuery limitToFirst(int limit) const;
    DatabaseQuery limitToLast(int limit) const;

    // The current value, once.
    QCoro::Task<DataSnapshot> get() const;

    // The current data at once, then every change. `eventMask` is an or of DatabaseEventType.
    Subscription listen(int eventMask, DatabaseEventHandler onEvent, DatabaseErrorHandler onError = {}) const;
    Subscription onValue(std::function<void(const DataSnapshot&)> onValue,
                         DatabaseErrorHandler onError = {}) const;
    Subscription onChildAdded(DatabaseEventHandler onEvent, DatabaseErrorHandler onError = {}) const;
    Subscription onChildChanged(DatabaseEventHandler onEvent, DatabaseErrorHandler onError = {}) const;
    Subscription onChildRemoved(DatabaseEventHandler onEvent, DatabaseErrorHandler onError = {}) const;

protected:
    DatabaseQuery withOrder(QuerySpec::Order order, const std::string& childPath) const;
    DatabaseQuery withBound(bool start, bool end, const nlohmann::ordered_json& value,
                            const std::optional<QString>& key) const;

    RealtimeDatabase* m_database;
    DatabasePath::Keys m_path;
    QuerySpec m_spec;
};

}  // namespace platform
