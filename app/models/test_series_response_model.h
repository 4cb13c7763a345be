#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_series_data.h"

namespace app {

// A list of test series: "status", "message" and "data" are required; "msg" may be absent. A
// "total" must be an integer when sent; it is not kept, so it is never written back.
struct TestSeriesResponseModel {
    std::int64_t status = 0;
    std::string message;
    std::optional<std::string> msg;
    std::vector<TestSeriesData> data;

    static TestSeriesResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestSeriesResponseModel&) const = default;
};

}  // namespace app
