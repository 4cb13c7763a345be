/*
 * Converts a parent folder record from and to JSON through one table of keys and member pointers.
 */
#include "app/models/content_parent_data.h"

#include <vector>

#include "app/models/json_fields.h"

namespace app {
namespace {

// Expands the same list that declares the struct's members, so an entry added there gets both its
// member and its key.
std::vector<json::Field<ContentParentData>> contentParentFields() {
#define VELMORA_CONTENT_PARENT_FIELD(field, key) {key, &ContentParentData::field},
    return {VELMORA_CONTENT_PARENT_FIELDS(VELMORA_CONTENT_PARENT_FIELD)};
#undef VELMORA_CONTENT_PARENT_FIELD
}

const json::Fields<ContentParentData> kContentParentDataFields{"parent folder", contentParentFields()};

}  // namespace

ContentParentData ContentParentData::fromJson(const nlohmann::ordered_json& map) {
    return kContentParentDataFields.read(map);
}

nlohmann::ordered_json ContentParentData::toJson() const { return kContentParentDataFields.write(*this); }

}  // namespace app
