#include "app/models/test_series_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using R = TestSeriesResponseModel;
using E = json::Envelope;
const json::Fields<R> kTestSeriesResponseModelFields{
    "test series list",
    {
        json::envelopeField<R, E::status>(),
        json::envelopeField<R, E::message>(),
        json::envelopeField<R, E::msg>(),
        {"total", json::Checked<std::optional<std::int64_t>>{}},
        json::envelopeField<R, E::data>(),
    }};

}  // namespace

TestSeriesResponseModel TestSeriesResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kTestSeriesResponseModelFields.read(map);
}

nlohmann::ordered_json TestSeriesResponseModel::toJson() const {
    return kTestSeriesResponseModelFields.write(*this);
}

}  // namespace app
