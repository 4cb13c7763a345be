#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/models/json_read.h"

namespace app::json {

// The elements of a list as the realtime database keeps one: a JSON list, or (the form a stored
// list comes back in) a map whose keys are all indexes, taken in index order. Nothing for any
// other value.
inline std::optional<std::vector<Json>> databaseList(const Json& node) {
    if (node.is_array()) return std::vector<Json>(node.begin(), node.end());
    if (!node.is_object()) return std::nullopt;
    std::vector<std::pair<unsigned long long, Json>> indexed;
    for (const auto& [key, value] : node.items()) {
        if (key.empty() || key.size() > 9 ||
            !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        indexed.emplace_back(std::stoull(key), value);
    }
    std::sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Json> elements;
    elements.reserve(indexed.size());
    for (auto& [index, value] : indexed) elements.push_back(std::move(value));
    return elements;
}

}  // namespace app::json
