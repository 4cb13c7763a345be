#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/doubt_data.h"

namespace app {

// A course's doubts. `msg` is "msg", else "message", else ""; "message" is required besides.
struct DoubtResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<DoubtData> data;
    std::string message;

    static DoubtResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const DoubtResponse&) const = default;
};

}  // namespace app
