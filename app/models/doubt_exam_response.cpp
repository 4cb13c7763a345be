/*
 * Reads and writes the exam list reply through one shared table, assembled from ready-made
 * envelope parts instead of its own key and member pairs.
 */
#include "app/models/doubt_exam_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<DoubtExamResponse> kDoubtExamResponseFields =
    json::envelope<DoubtExamResponse, E::status, E::msg, E::data, E::message>("doubt exam response");

}  // namespace

DoubtExamResponse DoubtExamResponse::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtExamResponseFields.read(map);
}

nlohmann::ordered_json DoubtExamResponse::toJson() const { return kDoubtExamResponseFields.write(*this); }

}  // namespace app
