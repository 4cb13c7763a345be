#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// What the view limit leaves of a video.
struct VideoRestrictionDataModel {
    std::string timeLeft;
    std::int64_t videoViewsLeft = 0;

    // "time_left" must be a text; "video_views_left" is read from its text form as a whole
    // number, 0 when that fails or the member is absent.
    static VideoRestrictionDataModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoRestrictionDataModel&) const = default;
};

}  // namespace app
