/*
 * Converts the reply that lists a category's notes to and from JSON through one shared table.
 */
#include "app/models/dynamic_notes_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The parts must match the struct: an envelope part needs a member to fill, so change both
// together.
const json::Fields<DynamicNotesResponseModel> kDynamicNotesResponseModelFields =
    json::envelope<DynamicNotesResponseModel, E::status, E::msg, E::data, E::message>("dynamic notes list");

}  // namespace

DynamicNotesResponseModel DynamicNotesResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kDynamicNotesResponseModelFields.read(map);
}

nlohmann::ordered_json DynamicNotesResponseModel::toJson() const {
    return kDynamicNotesResponseModelFields.write(*this);
}

}  // namespace app
