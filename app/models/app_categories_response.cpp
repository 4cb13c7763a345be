/*
 * Reads and writes the app categories reply, both directions going through one envelope table.
 */
#include "app/models/app_categories_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The parts named here match the struct's members, and the text goes under message, as this reply
// has no msg.
const json::Fields<AppCategoriesResponse> kAppCategoriesResponseFields =
    json::envelope<AppCategoriesResponse, E::message, E::status, E::data>("app categories response");

}  // namespace

AppCategoriesResponse AppCategoriesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kAppCategoriesResponseFields.read(map);
}

nlohmann::ordered_json AppCategoriesResponse::toJson() const {
    return kAppCategoriesResponseFields.write(*this);
}

}  // namespace app
