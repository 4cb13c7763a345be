#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/job_data.h"

namespace app {

// One category's job notifications; every member is required.
struct JobAlerList {
    std::int64_t status = 0;
    std::string message;
    std::vector<JobData> data;
    std::int64_t total = 0;

    static JobAlerList fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const JobAlerList&) const = default;
};

}  // namespace app
