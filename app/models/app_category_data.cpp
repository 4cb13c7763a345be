/*
 * Converts one app category between JSON and its struct through a table that fromJson and toJson
 * share.
 */
#include "app/models/app_category_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Keys and members have the same names here. A member added to the struct joins operator== by
// itself, but is neither read nor written until it gets an entry.
const json::Fields<AppCategoryData> kAppCategoryDataFields{
    "app category data",
    {
        {"id", &AppCategoryData::id},
        {"name", &AppCategoryData::name},
        {"image", &AppCategoryData::image},
        {"description", &AppCategoryData::description},
        {"banner", &AppCategoryData::banner},
        {"video", &AppCategoryData::video},
        {"sortingparam", &AppCategoryData::sortingparam},
        {"status", &AppCategoryData::status},
        {"deleted", &AppCategoryData::deleted},
    }};

}  // namespace

AppCategoryData AppCategoryData::fromJson(const nlohmann::ordered_json& map) {
    return kAppCategoryDataFields.read(map);
}

nlohmann::ordered_json AppCategoryData::toJson() const { return kAppCategoryDataFields.write(*this); }

}  // namespace app
