#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One stream link of a content item or live class.
struct CourseRecordedLiveStreamLink {
    std::string quality;
    std::string path;

    // Both members are required texts.
    static CourseRecordedLiveStreamLink fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseRecordedLiveStreamLink&) const = default;
};

}  // namespace app
