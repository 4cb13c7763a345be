/*
 * Turns JSON arrays of texts or whole numbers into vectors and back. integerList and textList each
 * pair the reading and the writing function for one element type. Reading tests each element
 * before converting it and throws at the first misfit, so a caller never gets a shortened list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/models/json_fields.h"

// Codecs of lists of plain values: each element must be of the list's type, else the whole member
// fails. Include in record sources only.
namespace app::json {

template <typename T>
std::vector<T> requireScalarList(const Json& object, std::string_view key) {
    const Json& list = requireArray(object, key);
    std::vector<T> items;
    items.reserve(list.size());
    std::size_t position = 0;
    for (const Json& item : list) {
        // Every T other than std::string takes the integer test, so 3 passes while 3.0 and "3"
        // fail.
        const bool fits = std::is_same_v<T, std::string> ? item.is_string() : item.is_number_integer();
        // Positions count from 0: in [7, "x"] the message names [1].
        if (!fits)
            throw JsonReadError("\"" + std::string(key) + "\" [" + std::to_string(position) + "] is not " +
                                (std::is_same_v<T, std::string> ? "a text" : "a whole number"));
        items.push_back(item.get<T>());
        ++position;
    }
    return items;
}

template <typename T>
Json scalarListToJson(const std::vector<T>& items) {
    return Json(items);
}

inline constexpr Codec<std::vector<std::int64_t>> integerList{&requireScalarList<std::int64_t>,
                                                              &scalarListToJson<std::int64_t>};
inline constexpr Codec<std::vector<std::string>> textList{&requireScalarList<std::string>,
                                                          &scalarListToJson<std::string>};

}  // namespace app::json
