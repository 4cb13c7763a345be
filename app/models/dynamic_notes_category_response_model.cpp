/*
 * Converts the notes category reply to and from JSON, with one envelope table serving both
 * directions.
 */
#include "app/models/dynamic_notes_category_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// msg and message are separate parts here, so neither stands in for the other, unlike a table
// built with msgElseMessage.
const json::Fields<DynamicNotesCategoryResponseModel> kDynamicNotesCategoryResponseModelFields =
    json::envelope<DynamicNotesCategoryResponseModel, E::status, E::msg, E::data, E::message>(
        "dynamic notes categories");

}  // namespace

DynamicNotesCategoryResponseModel DynamicNotesCategoryResponseModel::fromJson(
    const nlohmann::ordered_json& map) {
    return kDynamicNotesCategoryResponseModelFields.read(map);
}

nlohmann::ordered_json DynamicNotesCategoryResponseModel::toJson() const {
    return kDynamicNotesCategoryResponseModelFields.write(*this);
}

}  // namespace app
