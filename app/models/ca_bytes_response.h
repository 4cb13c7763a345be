#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/ca_bytes_data.h"

namespace app {

// The current-affairs bytes; "status", "message" and "data" are required.
struct CaBytesResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<CaBytesData> data;

    static CaBytesResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaBytesResponse&) const = default;
};

}  // namespace app
