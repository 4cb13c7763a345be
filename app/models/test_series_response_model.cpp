#include "app/models/test_series_response_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<TestSeriesResponseModel> kTestSeriesResponseModelFields =
    json::envelope<TestSeriesResponseModel, E::status, E::message, E::msg, E::total, E::data>(
        "test series list");

}  // namespace

TestSeriesResponseModel TestSeriesResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kTestSeriesResponseModelFields.read(map);
}

nlohmann::ordered_json TestSeriesResponseModel::toJson() const {
    return kTestSeriesResponseModelFields.write(*this);
}

}  // namespace app
