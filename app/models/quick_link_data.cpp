/*
 * Carries one quick link between JSON and the struct: fromJson and toJson both go through the same
 * constant table, which pairs each key with the member that holds its value.
 */
#include "app/models/quick_link_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// No row names a codec, so the member's declared type alone decides how a value is converted:
// "datetime" is read as a date-time while the other seven are texts. Changing a member's type
// therefore also changes what is accepted.
const json::Fields<QuickLinkData> kQuickLinkDataFields{"quick link data",
                                                       {
                                                           {"id", &QuickLinkData::id},
                                                           {"title", &QuickLinkData::title},
                                                           {"image", &QuickLinkData::image},
                                                           {"link", &QuickLinkData::link},
                                                           {"description", &QuickLinkData::description},
                                                           {"sortingparam", &QuickLinkData::sortingparam},
                                                           {"status", &QuickLinkData::status},
                                                           {"datetime", &QuickLinkData::datetime},
                                                       }};

}  // namespace

QuickLinkData QuickLinkData::fromJson(const nlohmann::ordered_json& map) {
    return kQuickLinkDataFields.read(map);
}

nlohmann::ordered_json QuickLinkData::toJson() const { return kQuickLinkDataFields.write(*this); }

}  // namespace app
