/*
 * Converts one current-affairs picture to and from JSON, with a single table pairing wire keys and
 * members for both directions.
 */
#include "app/models/ca_bytes_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The wire keys differ from the member names, as in "image_url" for imageUrl; renaming a member is
// harmless, but changing a key breaks reading of existing data.
const json::Fields<CaBytesData> kCaBytesDataFields{"current-affairs byte",
                                                   {
                                                       {"id", &CaBytesData::id},
                                                       {"language", &CaBytesData::language},
                                                       {"image_url", &CaBytesData::imageUrl},
                                                       {"added_on", &CaBytesData::addedOn},
                                                   }};

}  // namespace

CaBytesData CaBytesData::fromJson(const nlohmann::ordered_json& map) { return kCaBytesDataFields.read(map); }

nlohmann::ordered_json CaBytesData::toJson() const { return kCaBytesDataFields.write(*this); }

}  // namespace app
