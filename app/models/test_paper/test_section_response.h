#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/section_details.h"

namespace app {

// The section list reply; "msg" and "message" are empty when absent.
struct TestSectionResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<SectionDetails> data;
    std::string message;

    static TestSectionResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestSectionResponse&) const = default;
};

}  // namespace app
