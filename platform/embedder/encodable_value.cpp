/*
 * Looks up and checks map entries by linear scan, since maps are plain vectors of pairs.
 */
#include "platform/embedder/encodable_value.h"

namespace platform {

const EncodableValue* EncodableValue::find(const QString& key) const {
    const auto* map = getIf<Map>();
    if (!map) return nullptr;
    for (const auto& [k, v] : *map) {
        // Keys of other types are skipped; of duplicate keys, the first wins.
        if (const auto* text = k.getIf<QString>(); text && *text == key) return &v;
    }
    return nullptr;
}

bool EncodableValue::isTextKeyedMap() const {
    const auto* map = getIf<Map>();
    if (!map) return false;
    // An empty map passes.
    for (const auto& entry : *map)
        if (!entry.first.is<QString>()) return false;
    return true;
}

}  // namespace platform
