#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One short video. Every key is an optional text; only the link is played, the rest is carried.
struct VideoShortData {
    std::optional<std::string> id;
    std::optional<std::string> language;
    std::optional<std::string> imageUrl;
    std::optional<std::string> videoUrl;
    std::optional<std::string> sortingparam;
    std::optional<std::string> addedOn;
    std::optional<std::string> deleted;

    // A key sent as anything but a text (or null) fails the record.
    static VideoShortData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const VideoShortData&) const = default;
};

}  // namespace app
