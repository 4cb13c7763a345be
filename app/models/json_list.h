#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/json_read.h"

namespace app::json {

// Each element of `list` made by `read`, in the order sent. An element that fails fails the whole
// list, and the error says where: `where` and the element's position from 0.
template <typename Element, typename Read>
std::vector<Element> readElements(const Json& list, std::string_view where, Read read) {
    std::vector<Element> items;
    items.reserve(list.size());
    std::size_t position = 0;
    for (const Json& item : list) {
        try {
            items.push_back(read(item));
        } catch (const JsonReadError& error) {
            throw JsonReadError(std::string(error.what()) + ", in " + std::string(where) + " [" +
                                std::to_string(position) + "]");
        }
        ++position;
    }
    return items;
}

// A required list member whose elements are each read by T::fromJson, in the order sent.
template <typename T>
std::vector<T> requireListOf(const Json& object, std::string_view key) {
    return readElements<T>(requireArray(object, key), "\"" + std::string(key) + "\"",
                           [](const Json& item) { return T::fromJson(item); });
}

// The same for records kept as shared immutable values, so that copies of a large record share
// the elements they did not change.
template <typename T>
std::vector<std::shared_ptr<const T>> requireSharedListOf(const Json& object, std::string_view key) {
    return readElements<std::shared_ptr<const T>>(
        requireArray(object, key), "\"" + std::string(key) + "\"",
        [](const Json& item) { return std::make_shared<const T>(T::fromJson(item)); });
}

// A whole document that must be a list of records; `what` names it in errors.
template <typename T>
std::vector<T> readDocumentList(const Json& document, std::string_view what) {
    return readElements<T>(requireArrayValue(document, what), what,
                           [](const Json& item) { return T::fromJson(item); });
}

// The records' maps as one JSON list.
template <typename T>
Json listToJson(const std::vector<T>& items) {
    Json list = Json::array();
    for (const T& item : items) list.push_back(item.toJson());
    return list;
}

template <typename T>
Json listToJson(const std::vector<std::shared_ptr<const T>>& items) {
    Json list = Json::array();
    for (const auto& item : items) list.push_back(item->toJson());
    return list;
}

}  // namespace app::json
