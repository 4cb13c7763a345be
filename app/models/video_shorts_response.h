#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/video_short_data.h"

namespace app {

// The reply of the shorts list. Every member is optional; an absent "data" is an absent list (not
// an empty one), and it is written back only when present.
struct VideoShortsResponse {
    std::optional<std::int64_t> status;
    std::optional<std::string> message;
    std::optional<std::vector<VideoShortData>> data;
    std::optional<std::int64_t> total;

    // A member of another type, or a list element that is not a short, fails the whole reply.
    static VideoShortsResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoShortsResponse&) const = default;
};

}  // namespace app
