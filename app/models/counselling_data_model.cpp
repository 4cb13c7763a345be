/*
 * Reads and writes a counselling offer through one table, so both directions use the same keys.
 */
#include "app/models/counselling_data_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The members share one type, so a key paired with the wrong one would still compile and silently
// swap texts.
const json::Fields<CounsellingDataModel> kCounsellingDataModelFields{
    "counselling data model",
    {
        {"c_id", &CounsellingDataModel::cId},
        {"c_title", &CounsellingDataModel::cTitle},
        {"c_price", &CounsellingDataModel::cPrice},
        {"c_link", &CounsellingDataModel::cLink},
    }};

}  // namespace

CounsellingDataModel CounsellingDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kCounsellingDataModelFields.read(map);
}

nlohmann::ordered_json CounsellingDataModel::toJson() const {
    return kCounsellingDataModelFields.write(*this);
}

}  // namespace app
