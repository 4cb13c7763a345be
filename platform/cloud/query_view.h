#pragma once

#include "platform/cloud/database_event.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/query_spec.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// One listener's picture of a location: the data it knows and the window its query selects.
// Writes come in as puts relative to the location (from the store, or from the server's event
// stream) and go out as the child and value events they cause. A put that changes nothing the
// query shows causes nothing, so a full re-send after a reconnect repeats no event.
class QueryView {
public:
    struct Put {
        DatabasePath::Keys path;  // relative to the location; empty = the whole node
        nlohmann::json value;     // null removes
    };

    QueryView(QString key, QuerySpec spec, bool wantsValue = true, bool wantsChildren = true);

    // Applies one atomic batch. The first batch is the initial data and always gives a value event.
    std::vector<DatabaseEvent> apply(const std::vector<Put>& puts);

    bool loaded() const { return m_loaded; }
    const nlohmann::json& source() const { return m_source; }
    DataSnapshot snapshot() const;
    // The query's result as plain JSON (only the window's children), as a server answers it.
    nlohmann::json windowValue() const;

    // The result of `spec` over a whole node, for one-time reads.
    static DataSnapshot evaluate(const QString& key, const QuerySpec& spec, nlohmann::json value);

private:
    nlohmann::json childValue(const std::string& key) const;
    bool selects(const std::string& key, const nlohmann::json& value) const;
    size_t lowerBound(const std::string& key, const nlohmann::json& orderValue) const;
    std::vector<std::string> computeWindow() const;
    DatabaseEvent childEvent(DatabaseEventType type, const std::string& key, nlohmann::json value,
                             std::optional<size_t> index) const;
    void applyIncremental(const std::vector<Put>& puts, std::vector<DatabaseEvent>& events);
    void applyWhole(const std::vector<Put>& puts, bool first, std::vector<DatabaseEvent>& events);

    QString m_key;
    QuerySpec m_spec;
    bool m_wantsValue;
    bool m_wantsChildren;
    bool m_loaded = false;
    nlohmann::json m_source;
    std::vector<std::string> m_window;  // keys, in query order
};

}  // namespace platform
