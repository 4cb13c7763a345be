#include "platform/cloud/data_snapshot.h"

#include "platform/cloud/database_path.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/query_spec.h"

#include <algorithm>

namespace platform {

DataSnapshot::DataSnapshot(QString key, nlohmann::json value, std::vector<std::string> order)
    : key_(std::move(key)), value_(std::move(value)), order_(std::move(order)) {}

std::vector<std::string> DataSnapshot::childKeys() const {
    if (!order_.empty() || !value_.is_object()) return order_;
    std::vector<std::string> keys;
    keys.reserve(value_.size());
    for (const auto& [key, child] : value_.items()) keys.push_back(key);
    std::sort(keys.begin(), keys.end(),
              [](const std::string& a, const std::string& b) { return QuerySpec::compareKeys(a, b) < 0; });
    return keys;
}

nlohmann::ordered_json DataSnapshot::value() const {
    if (!value_.is_object()) return JsonTree::toOrdered(value_);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& key : childKeys()) out[key] = JsonTree::toOrdered(value_.at(key));
    return out;
}

QString DataSnapshot::text() const {
    if (value_.is_null()) return {};
    if (value_.is_string()) return QString::fromStdString(value_.get<std::string>());
    return QString::fromStdString(value_.dump());
}

bool DataSnapshot::hasChild(const QString& path) const {
    return JsonTree::find(value_, DatabasePath::parse(path)) != nullptr;
}

DataSnapshot DataSnapshot::child(const QString& path) const {
    auto keys = DatabasePath::parse(path);
    QString key = keys.empty() ? key_ : QString::fromStdString(keys.back());
    return DataSnapshot(key, JsonTree::get(value_, keys));
}

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> out;
    if (!value_.is_object()) return out;
    for (const auto& key : childKeys()) out.emplace_back(QString::fromStdString(key), value_.at(key));
    return out;
}

size_t DataSnapshot::childCount() const { return value_.is_object() ? value_.size() : 0; }

}  // namespace platform
