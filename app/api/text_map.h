#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace app {

// Name-value texts in insertion order (headers, query fields, form fields); set() replaces a name
// in place or appends it.
struct TextMap {
    std::vector<std::pair<QString, QString>> entries;

    TextMap() = default;
    TextMap(std::initializer_list<std::pair<QString, QString>> list) : entries(list) {}
    void set(const QString& name, const QString& value);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    bool empty() const { return entries.empty(); }
    bool operator==(const TextMap&) const = default;
};

}  // namespace app
