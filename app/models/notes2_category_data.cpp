/*
 * Reads and writes one notes category through a one-row table, so the key is spelled once and both
 * directions stay in step.
 */
#include "app/models/notes2_category_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<Notes2CategoryData> kNotes2CategoryDataFields{
    "notes category",
    {
        {"category", &Notes2CategoryData::category},
    }};

}  // namespace

Notes2CategoryData Notes2CategoryData::fromJson(const nlohmann::ordered_json& map) {
    return kNotes2CategoryDataFields.read(map);
}

nlohmann::ordered_json Notes2CategoryData::toJson() const { return kNotes2CategoryDataFields.write(*this); }

}  // namespace app
