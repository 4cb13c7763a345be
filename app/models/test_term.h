#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/test_term_data.h"

namespace app {

// The reply of the test-instructions request; every key is required.
struct TestTerm {
    std::int64_t status = 0;
    std::string msg;
    TestTermData data;

    static TestTerm fromJson(const nlohmann::ordered_json& map);
    // "status", "msg", "data".
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestTerm&) const = default;
};

}  // namespace app
