#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One topic (chapter) of a free-class subject; every member is a required text.
struct FreeCourseTopicData {
    std::string topicid;
    std::string topicname;
    std::string topiclogo;
    std::string sortingparam;

    static FreeCourseTopicData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FreeCourseTopicData&) const = default;
};

}  // namespace app
