/*
 * Converts the teacher list reply to and from JSON through one shared envelope table.
 */
#include "app/models/doubt_teacher_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// E::msg is left out because the struct has no msg member for it to fill.
const json::Fields<DoubtTeacherResponse> kDoubtTeacherResponseFields =
    json::envelope<DoubtTeacherResponse, E::status, E::message, E::data>("doubt teacher response");

}  // namespace

DoubtTeacherResponse DoubtTeacherResponse::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtTeacherResponseFields.read(map);
}

nlohmann::ordered_json DoubtTeacherResponse::toJson() const {
    return kDoubtTeacherResponseFields.write(*this);
}

}  // namespace app
