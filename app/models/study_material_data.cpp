/*
 * Converts one study-material item between JSON and its struct through a single field table, used
 * for reading and writing alike.
 */
#include "app/models/study_material_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Prices and status flags are optional texts too, so callers must tell an absent value from "0"
// and convert before calculating. A new member needs an entry here as well as in the struct;
// without it the value is neither read nor written, yet still takes part in comparison.
const json::Fields<StudyMaterialData> kStudyMaterialDataFields{
    "study material item",
    {
        {"id", &StudyMaterialData::id},
        {"title", &StudyMaterialData::title},
        {"image", &StudyMaterialData::image},
        {"pdf_link", &StudyMaterialData::pdfLink},
        {"demo_pdf", &StudyMaterialData::demoPdf},
        {"free_status", &StudyMaterialData::freeStatus},
        {"price", &StudyMaterialData::price},
        {"save_flag", &StudyMaterialData::saveFlag},
        {"bharat_emi_price", &StudyMaterialData::bharatEmiPrice},
        {"purchased_status", &StudyMaterialData::purchasedStatus},
        {"pdf_summary_link", &StudyMaterialData::pdfSummaryLink},
        {"thumbnail", &StudyMaterialData::thumbnail},
    }};

}  // namespace

StudyMaterialData StudyMaterialData::fromJson(const nlohmann::ordered_json& map) {
    return kStudyMaterialDataFields.read(map);
}

nlohmann::ordered_json StudyMaterialData::toJson() const { return kStudyMaterialDataFields.write(*this); }

}  // namespace app
