/*
 * Converts one news digest to and from JSON through a table used by both fromJson and toJson.
 */
#include "app/models/ca_daily_monthly_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "type" and "enable" are held as strings, so code using them must compare with texts such as "1",
// not with numbers or booleans.
const json::Fields<CaDailyMonthlyData> kCaDailyMonthlyDataFields{
    "news digest",
    {
        {"id", &CaDailyMonthlyData::id},
        {"title", &CaDailyMonthlyData::title},
        {"title_hi", &CaDailyMonthlyData::titleHi},
        {"date_and_time", &CaDailyMonthlyData::dateAndTime},
        {"pdf_link", &CaDailyMonthlyData::pdfLink},
        {"type", &CaDailyMonthlyData::type},
        {"enable", &CaDailyMonthlyData::enable},
    }};

}  // namespace

CaDailyMonthlyData CaDailyMonthlyData::fromJson(const nlohmann::ordered_json& map) {
    return kCaDailyMonthlyDataFields.read(map);
}

nlohmann::ordered_json CaDailyMonthlyData::toJson() const { return kCaDailyMonthlyDataFields.write(*this); }

}  // namespace app
