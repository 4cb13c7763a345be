/*
 * Converts one note between JSON and its struct through a single table used for both reading and
 * writing.
 */
#include "app/models/dynamic_notes_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The member's type decides how strict a row is: the std::string rows need their key, the
// std::optional ones may go without. Making a member optional in the struct thus loosens its row
// with no change here. The price is text as well, so convert it before doing sums.
const json::Fields<DynamicNotesDataModel> kDynamicNotesDataModelFields{
    "dynamic note",
    {
        {"id", &DynamicNotesDataModel::id},
        {"title", &DynamicNotesDataModel::title},
        {"pdf_link", &DynamicNotesDataModel::pdfLink},
        {"save_flag", &DynamicNotesDataModel::saveFlag},
        {"free_status", &DynamicNotesDataModel::freeStatus},
        {"price", &DynamicNotesDataModel::price},
        {"price_kicker", &DynamicNotesDataModel::priceKicker},
        {"validity", &DynamicNotesDataModel::validity},
        {"purchased_status", &DynamicNotesDataModel::purchasedStatus},
        {"pdf_summary_link", &DynamicNotesDataModel::pdfSummaryLink},
        {"thumbnail", &DynamicNotesDataModel::thumbnail},
    }};

}  // namespace

DynamicNotesDataModel DynamicNotesDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kDynamicNotesDataModelFields.read(map);
}

nlohmann::ordered_json DynamicNotesDataModel::toJson() const {
    return kDynamicNotesDataModelFields.write(*this);
}

}  // namespace app
