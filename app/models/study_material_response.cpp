/*
 * Reads and writes the study-material list reply through one envelope table of message, status,
 * items and total. The total is taken as sent and not checked against the item count.
 */
#include "app/models/study_material_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<StudyMaterialResponse> kStudyMaterialResponseFields =
    json::envelope<StudyMaterialResponse, E::message, E::status, E::data, E::total>("study material list");

}  // namespace

StudyMaterialResponse StudyMaterialResponse::fromJson(const nlohmann::ordered_json& map) {
    return kStudyMaterialResponseFields.read(map);
}

nlohmann::ordered_json StudyMaterialResponse::toJson() const {
    return kStudyMaterialResponseFields.write(*this);
}

}  // namespace app
