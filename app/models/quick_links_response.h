#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/quick_link_data.h"

namespace app {

// The quick links; both "msg" and "message" are required texts.
struct QuickLinksResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<QuickLinkData> data;
    std::string message;

    static QuickLinksResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuickLinksResponse&) const = default;
};

}  // namespace app
