/*
 * Converts a study material between JSON and its struct, using a table generated from the header's
 * key list.
 */
#include "app/models/study_material_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The key list that declares the members also fills this table, so a key added there reaches both.
const json::Fields<StudyMaterialModel> kStudyMaterialModelFields{
    "study material",
    {
#define VELMORA_RECORD_FIELD(field, key) {key, &StudyMaterialModel::field},
        VELMORA_STUDY_MATERIAL_MODEL_KEYS(VELMORA_RECORD_FIELD)
#undef VELMORA_RECORD_FIELD
    }};

}  // namespace

StudyMaterialModel StudyMaterialModel::fromJson(const nlohmann::ordered_json& map) {
    return kStudyMaterialModelFields.read(map);
}

nlohmann::ordered_json StudyMaterialModel::toJson() const { return kStudyMaterialModelFields.write(*this); }

}  // namespace app
