#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_pass_data.h"

namespace app {

// The reply of the test-pass categories and subscriptions: every member optional but strictly
// typed; no list is an empty one.
struct TestPassResponse {
    std::optional<std::string> message;
    std::optional<std::int64_t> status;
    std::vector<TestPassData> data;
    std::optional<std::int64_t> total;
    std::optional<std::string> ip;
    std::optional<std::string> eduIp;
    std::optional<std::string> appCategory;

    static TestPassResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestPassResponse&) const = default;
};

}  // namespace app
