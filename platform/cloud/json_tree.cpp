/*
 * Reads and edits a database tree held as plain JSON. Reads share one descent that ends in a
 * pointer into the caller's tree or in nothing, and the copying form builds on it. Writes recurse
 * to the target and prune on the way back up. They rely on values having been normalized first,
 * since a null or empty object nested inside a written value is stored as it stands.
 */
#include "platform/cloud/json_tree.h"

#include "platform/cloud/database_error.h"

namespace platform {

const nlohmann::json* JsonTree::find(const nlohmann::json& root, const DatabasePath::Keys& keys,
                                     size_t from) {
    const nlohmann::json* node = &root;
    for (size_t i = from; i < keys.size(); ++i) {
        // A leaf has nothing below it, so a path that goes on past one is absent.
        if (!node->is_object()) return nullptr;
        auto it = node->find(keys[i]);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node->is_null() ? nullptr : node;
}

nlohmann::json JsonTree::get(const nlohmann::json& root, const DatabasePath::Keys& keys, size_t from) {
    const auto* node = find(root, keys, from);
    return node ? *node : nlohmann::json();
}

namespace {
// Returns whether `node` became empty and should be removed from its parent.
bool putAt(nlohmann::json& node, const DatabasePath::Keys& keys, size_t index, nlohmann::json& value) {
    if (index == keys.size()) {
        node = std::move(value);
        return node.is_null();
    }
    if (!node.is_object()) {
        // A removal below a leaf leaves it alone: with 5 at a, a null put at a/b keeps the 5. Any
        // other value makes the leaf give way to an object.
        if (value.is_null()) return node.is_null();
        node = nlohmann::json::object();
    }
    auto it = node.find(keys[index]);
    if (it == node.end()) {
        if (value.is_null()) return node.empty();
        it = node.emplace(keys[index], nlohmann::json()).first;
    }
    // Removing a/b from {"a":{"b":1}} erases b, turns a into null, then erases a and leaves the
    // root null.
    if (putAt(*it, keys, index + 1, value)) node.erase(it);
    if (node.empty()) {
        node = nullptr;
        return true;
    }
    return false;
}
}  // namespace

void JsonTree::put(nlohmann::json& root, const DatabasePath::Keys& keys, nlohmann::json value) {
    putAt(root, keys, 0, value);
}

nlohmann::json JsonTree::normalize(nlohmann::json value) {
    if (value.is_array()) {
        nlohmann::json object = nlohmann::json::object();
        // Null slots are dropped further down, so [null, 7] ends as {"1":7}.
        for (size_t i = 0; i < value.size(); ++i) object[std::to_string(i)] = std::move(value[i]);
        value = std::move(object);
    }
    if (!value.is_object()) return value;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, child] : value.items()) {
        if (key == ".sv") {
            out[key] = child;  // a server value is resolved by the store
            continue;
        }
        if (!DatabasePath::isValidKey(key)) {
            throw DatabaseError(
                QStringLiteral("invalid-data"),
                QStringLiteral("Invalid key \"%1\" in a written value").arg(QString::fromStdString(key)));
        }
        // Normalizing the child first lets emptiness travel up: {"a":{"b":null}} gives null for a
        // and then null for the whole value.
        nlohmann::json normal = normalize(std::move(child));
        if (!normal.is_null()) out[key] = std::move(normal);
    }
    if (out.empty()) return nullptr;
    return out;
}

nlohmann::json JsonTree::fromOrdered(const nlohmann::ordered_json& value) { return nlohmann::json(value); }

nlohmann::ordered_json JsonTree::toOrdered(const nlohmann::json& value) {
    return nlohmann::ordered_json(value);
}

}  // namespace platform
