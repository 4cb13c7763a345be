/*
 * Reads and writes the reply that wraps the news digests, using one envelope table for both
 * directions; total is a separate wire value, not computed from the length of data.
 */
#include "app/models/ca_daily_monthly_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<CaDailyMonthlyResponse> kCaDailyMonthlyResponseFields =
    json::envelope<CaDailyMonthlyResponse, E::status, E::message, E::data, E::total>("news digests");

}  // namespace

CaDailyMonthlyResponse CaDailyMonthlyResponse::fromJson(const nlohmann::ordered_json& map) {
    return kCaDailyMonthlyResponseFields.read(map);
}

nlohmann::ordered_json CaDailyMonthlyResponse::toJson() const {
    return kCaDailyMonthlyResponseFields.write(*this);
}

}  // namespace app
