/*
 * Converts a notes category between JSON and its struct through a table with a single row.
 */
#include "app/models/dynamic_notes_category_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// keepsDefault leaves category as constructed when the key is missing, so an empty object reads as
// a category named "".
const json::Fields<DynamicNotesCategoryDataModel> kDynamicNotesCategoryDataModelFields{
    "dynamic notes category",
    {
        {"category", &DynamicNotesCategoryDataModel::category, json::keepsDefault},
    }};

}  // namespace

DynamicNotesCategoryDataModel DynamicNotesCategoryDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kDynamicNotesCategoryDataModelFields.read(map);
}

nlohmann::ordered_json DynamicNotesCategoryDataModel::toJson() const {
    return kDynamicNotesCategoryDataModelFields.write(*this);
}

}  // namespace app
