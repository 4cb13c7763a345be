/*
 * Reads and writes the reply that lists test series, leaving each entry to TestSeriesData.
 */
#include "app/models/test_series_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Response = TestSeriesResponseModel;
using E = json::Envelope;
// The "total" row has no member behind it and only checks: 12 or no total passes, while the text
// "12" fails the whole reply.
const json::Fields<Response> kTestSeriesResponseModelFields{
    "test series list",
    {
        json::envelopeField<Response, E::status>(),
        json::envelopeField<Response, E::message>(),
        json::envelopeField<Response, E::msg>(),
        {"total", json::Checked<std::optional<std::int64_t>>{}},
        json::envelopeField<Response, E::data>(),
    }};

}  // namespace

TestSeriesResponseModel TestSeriesResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kTestSeriesResponseModelFields.read(map);
}

nlohmann::ordered_json TestSeriesResponseModel::toJson() const {
    return kTestSeriesResponseModelFields.write(*this);
}

}  // namespace app
