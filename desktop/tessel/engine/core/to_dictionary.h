#pragma once

#include <functional>
#include <unordered_map>

namespace tessel {

// A map from the key `keyOf` picks to each element; a later element with a seen key replaces the
// earlier one.
template <typename Range, typename KeyOf>
auto toDictionary(const Range& elements, KeyOf&& keyOf) {
    using Element = std::decay_t<decltype(*std::begin(elements))>;
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const Element&>>;
    std::unordered_map<Key, Element> result;
    for (const auto& element : elements) result.insert_or_assign(keyOf(element), element);
    return result;
}

}  // namespace tessel
