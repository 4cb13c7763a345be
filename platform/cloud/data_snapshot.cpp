/*
 * Wraps a JSON value as a keyed node whose children are walked in a settled order. childKeys takes
 * that order from the list given at construction or, without one, from a sort; value and children
 * both follow it. Snapshots made by child and children get no list, so their own members are
 * sorted.
 */
#include "platform/cloud/data_snapshot.h"

#include "platform/cloud/database_path.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/query_spec.h"

#include <algorithm>

namespace platform {

DataSnapshot::DataSnapshot(QString key, nlohmann::json value, std::vector<std::string> order)
    : m_key(std::move(key)), m_value(std::move(value)), m_order(std::move(order)) {}

std::vector<std::string> DataSnapshot::childKeys() const {
    // Each key of a given order must exist in the object, because value and children look it up
    // with at(), which throws on a missing key.
    if (!m_order.empty() || !m_value.is_object()) return m_order;
    std::vector<std::string> keys;
    keys.reserve(m_value.size());
    for (const auto& [key, child] : m_value.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return QuerySpec::compareKeys(a, b) < 0; });
    return keys;
}

nlohmann::ordered_json DataSnapshot::value() const {
    if (!m_value.is_object()) return JsonTree::toOrdered(m_value);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& key : childKeys()) out[key] = JsonTree::toOrdered(m_value.at(key));
    return out;
}

QString DataSnapshot::text() const {
    if (m_value.is_null()) return {};
    // Strings are returned directly, since dump would put them in quotes with escapes.
    if (m_value.is_string()) return QString::fromStdString(m_value.get<std::string>());
    return QString::fromStdString(m_value.dump());
}

bool DataSnapshot::hasChild(const QString& path) const {
    return JsonTree::find(m_value, DatabasePath::parse(path)) != nullptr;
}

DataSnapshot DataSnapshot::child(const QString& path) const {
    auto keys = DatabasePath::parse(path);
    // An empty path means this node, which keeps its key; "a/b" gives the key "b".
    QString key = keys.empty() ? m_key : QString::fromStdString(keys.back());
    return DataSnapshot(key, JsonTree::get(m_value, keys));
}

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> out;
    if (!m_value.is_object()) return out;
    for (const auto& key : childKeys()) out.emplace_back(QString::fromStdString(key), m_value.at(key));
    return out;
}

size_t DataSnapshot::childCount() const { return m_value.is_object() ? m_value.size() : 0; }

}  // namespace platform
