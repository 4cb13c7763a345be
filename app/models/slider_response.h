/*
 * Declares the reply that carries the home banners together with a message, a status and a total,
 * convertible from and to JSON and comparable member by member.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/slider_data.h"

namespace app {

// The banner list; every member is required.
struct SliderResponse {
    std::string message;
    std::int64_t status = 0;
    std::vector<SliderData> data;
    std::int64_t total = 0;

    static SliderResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SliderResponse&) const = default;
};

}  // namespace app
