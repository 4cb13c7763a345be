/*
 * Reads and writes upsell items through one table generated from the header's key list.
 */
#include "app/models/upsell_item.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each list entry expands to a key and member pair: X(itemType, "item_type") becomes {"item_type",
// &UpsellItem::itemType}. The table therefore cannot drift from the struct.
const json::Fields<UpsellItem> kUpsellItemFields{"upsell item",
                                                 {
#define VELMORA_RECORD_FIELD(field, key) {key, &UpsellItem::field},
                                                     VELMORA_UPSELL_ITEM_KEYS(VELMORA_RECORD_FIELD)
#undef VELMORA_RECORD_FIELD
                                                 }};

}  // namespace

UpsellItem UpsellItem::fromJson(const nlohmann::ordered_json& map) { return kUpsellItemFields.read(map); }

nlohmann::ordered_json UpsellItem::toJson() const { return kUpsellItemFields.write(*this); }

}  // namespace app
