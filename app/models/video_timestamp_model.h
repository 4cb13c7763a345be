#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One chapter mark of a lecture: start and end in whole seconds as decimal text, and a title.
struct VideoTimestampModel {
    std::string fromTime;
    std::string toTime;
    std::string title;

    // All three keys are required texts.
    static VideoTimestampModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoTimestampModel&) const = default;
};

}  // namespace app
