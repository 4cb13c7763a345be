#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/ca_videos_data.h"

namespace app {

// The current-affairs videos; every key is required.
struct CaVideosResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<CaVideosData> data;
    std::string message;
    std::int64_t total = 0;

    static CaVideosResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaVideosResponse&) const = default;
};

}  // namespace app
