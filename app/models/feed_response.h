/*
 * Holds one decoded feed reply: fromJson fills it, toJson turns it back, and equality goes member
 * by member, so the order of `data` counts.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/feed_data.h"

namespace app {

// The feed; every member is required.
struct FeedResponse {
    std::int64_t status = 0;
    std::string message;
    std::vector<FeedData> data;
    std::int64_t total = 0;

    static FeedResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FeedResponse&) const = default;
};

}  // namespace app
