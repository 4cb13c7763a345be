/*
 * Converts the notes-categories reply between JSON and its struct through one field table that
 * both directions share, so a key changed there changes for reading and writing alike.
 */
#include "app/models/notes2_categories_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// A new struct member reaches the JSON only once it has a row here.
const json::Fields<Notes2CategoriesResponse> kNotes2CategoriesResponseFields{
    "notes categories",
    {json::envelopeField<Notes2CategoriesResponse, E::status>(),
     json::envelopeField<Notes2CategoriesResponse, E::msg>(),
     {"data", &Notes2CategoriesResponse::data, json::omittedWhenAbsent},
     json::envelopeField<Notes2CategoriesResponse, E::message>()}};

}  // namespace

Notes2CategoriesResponse Notes2CategoriesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kNotes2CategoriesResponseFields.read(map);
}

nlohmann::ordered_json Notes2CategoriesResponse::toJson() const {
    return kNotes2CategoriesResponseFields.write(*this);
}

}  // namespace app
