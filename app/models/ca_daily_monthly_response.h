#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/ca_daily_monthly_data.h"

namespace app {

// The news digests, daily and monthly in one list; every key is required.
struct CaDailyMonthlyResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<CaDailyMonthlyData> data;
    std::int64_t total = 0;

    static CaDailyMonthlyResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaDailyMonthlyResponse&) const = default;
};

}  // namespace app
