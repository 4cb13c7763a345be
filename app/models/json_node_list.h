#pragma once

#include <exception>
#include <optional>
#include <vector>

#include "app/models/json_read.h"

namespace app::json {

// The records of a realtime-database node whose children are records (push key -> record), in the
// node's order. `read` answers a record or nothing; a child it refuses or that fails to read is
// skipped, so one bad message never hides the others. A list (the form numeric keys take) is read
// element by element, its empty slots skipped; any other node holds no records.
template <typename T, typename Read>
std::vector<T> readNodeChildren(const Json& node, Read read) {
    std::vector<T> records;
    if (!node.is_object() && !node.is_array()) return records;
    for (const Json& child : node) {
        if (child.is_null()) continue;
        try {
            std::optional<T> record = read(child);
            if (record) records.push_back(std::move(*record));
        } catch (const std::exception&) {
            // An unreadable child is left out.
        }
    }
    return records;
}

}  // namespace app::json
