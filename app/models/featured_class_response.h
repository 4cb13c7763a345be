#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/featured_class_data.h"

namespace app {

// The featured classes; all five members are required, only "data" is used.
struct FeaturedClassResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<FeaturedClassData> data;
    std::string message;
    std::int64_t total = 0;

    static FeaturedClassResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FeaturedClassResponse&) const = default;
};

}  // namespace app
