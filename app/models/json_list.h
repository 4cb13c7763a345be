#pragma once

#include <string_view>
#include <vector>

#include "app/models/json_read.h"

namespace app::json {

// A required list member whose elements are each read by T::fromJson, in the order sent.
template <typename T>
std::vector<T> requireListOf(const Json& object, std::string_view key) {
    const Json& list = requireArray(object, key);
    std::vector<T> items;
    items.reserve(list.size());
    for (const Json& item : list) items.push_back(T::fromJson(item));
    return items;
}

// The records' maps as one JSON list.
template <typename T>
Json listToJson(const std::vector<T>& items) {
    Json list = Json::array();
    for (const T& item : items) list.push_back(item.toJson());
    return list;
}

}  // namespace app::json
