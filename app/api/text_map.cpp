/*
 * Looks names up by a linear scan with exact, case-sensitive comparison, so "User-Id" and
 * "user-id" are two entries.
 */
#include "app/api/text_map.h"

#include <algorithm>

namespace app {

void TextMap::set(const QString& name, const QString& value) {
    for (auto& [n, v] : entries)
        if (n == name) {
            // Replacing in place keeps the entry's position; only the first match changes, since
            // the list constructor accepts duplicate names.
            v = value;
            return;
        }
    entries.emplace_back(name, value);
}

void TextMap::remove(const QString& name) {
    std::erase_if(entries, [&](const auto& e) { return e.first == name; });
}

bool TextMap::contains(const QString& name) const { return value(name).has_value(); }

std::optional<QString> TextMap::value(const QString& name) const {
    for (const auto& [n, v] : entries)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace app
