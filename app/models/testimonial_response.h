/*
 * Holds a reply with its reviews; total is stored apart from data, and nothing here ties it to the
 * length of that list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/testimonial_data.h"

namespace app {

// The approved reviews; every member is required.
struct TestimonialResponse {
    std::int64_t status = 0;
    std::int64_t total = 0;
    std::vector<TestimonialData> data;
    std::string message;

    static TestimonialResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestimonialResponse&) const = default;
};

}  // namespace app
