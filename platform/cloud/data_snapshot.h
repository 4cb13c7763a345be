#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// The data at a location as one read or event saw it. Children come in the order of the query
// that produced the snapshot (by key when there was none).
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(QString key, nlohmann::json value, std::vector<std::string> order = {});

    const QString& key() const { return m_key; }  // empty at the root
    bool exists() const { return !m_value.is_null(); }
    const nlohmann::json& rawValue() const { return m_value; }
    // The value with object members in the snapshot's child order.
    nlohmann::ordered_json value() const;
    // The scalar's text form ("" when absent, numbers and flags as JSON writes them).
    QString text() const;

    bool hasChild(const QString& path) const;
    DataSnapshot child(const QString& path) const;
    std::vector<DataSnapshot> children() const;
    size_t childCount() const;

    bool operator==(const DataSnapshot& other) const {
        return m_key == other.m_key && m_value == other.m_value && childKeys() == other.childKeys();
    }

private:
    std::vector<std::string> childKeys() const;

    QString m_key;
    nlohmann::json m_value;
    std::vector<std::string> m_order;  // empty: natural key order
};

}  // namespace platform
