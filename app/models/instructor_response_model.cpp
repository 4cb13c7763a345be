/*
 * Converts the instructor list reply in both directions through one envelope table.
 */
#include "app/models/instructor_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Neither "msg" nor "total" is selected, so a reply may lack them; an added envelope key also
// needs a member in the struct.
const json::Fields<InstructorResponseModel> kInstructorResponseFields =
    json::envelope<InstructorResponseModel, E::status, E::data, E::message>("instructor response");

}  // namespace

InstructorResponseModel InstructorResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kInstructorResponseFields.read(map);
}

nlohmann::ordered_json InstructorResponseModel::toJson() const {
    return kInstructorResponseFields.write(*this);
}

}  // namespace app
