#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One topic of a subject. `sortingparam` must be a number (integer or real) and is held as a
// real number; it is carried, never used to reorder.
struct CourseTopicData {
    std::string topicid;
    std::string topicName;
    std::string topicLogo;
    double sortingparam = 0;

    static CourseTopicData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseTopicData&) const = default;
};

}  // namespace app
