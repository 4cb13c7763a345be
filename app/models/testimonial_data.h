#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One approved review; the name reads as empty when absent.
struct TestimonialData {
    std::string testimonial;
    std::string rating;
    std::string name;
    std::string image;

    static TestimonialData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestimonialData&) const = default;
};

}  // namespace app
