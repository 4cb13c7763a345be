/*
 * Reads and writes the counselling reply through one field table composed from envelope parts.
 */
#include "app/models/counselling_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The parts follow the struct's member order; a member added to the struct needs its part here
// too.
const json::Fields<CounsellingResponseModel> kCounsellingResponseModelFields =
    json::envelope<CounsellingResponseModel, E::status, E::msg, E::data, E::message>(
        "counselling response model");

}  // namespace

CounsellingResponseModel CounsellingResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kCounsellingResponseModelFields.read(map);
}

nlohmann::ordered_json CounsellingResponseModel::toJson() const {
    return kCounsellingResponseModelFields.write(*this);
}

}  // namespace app
