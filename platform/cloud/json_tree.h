#pragma once

#include "platform/cloud/database_path.h"

#include <nlohmann/json.hpp>

namespace platform {

// The database's data model on plain JSON: a node is a leaf or an object of children, null means
// absent, and empty objects do not exist.
class JsonTree {
public:
    // The node at `keys` under `root`, or nullptr when absent.
    static const nlohmann::json* find(const nlohmann::json& root, const DatabasePath::Keys& keys,
                                      size_t from = 0);
    static nlohmann::json get(const nlohmann::json& root, const DatabasePath::Keys& keys, size_t from = 0);

    // Replaces the node at `keys`; a null value removes it and prunes parents left empty.
    static void put(nlohmann::json& root, const DatabasePath::Keys& keys, nlohmann::json value);

    // Drops null members and empty objects, as stored data never holds them; arrays become
    // objects keyed "0", "1", ... Throws DatabaseError for a member key that is not a valid key.
    static nlohmann::json normalize(nlohmann::json value);

    static nlohmann::json fromOrdered(const nlohmann::ordered_json& value);
    static nlohmann::ordered_json toOrdered(const nlohmann::json& value);
};

}  // namespace platform
