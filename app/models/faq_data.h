#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One question of a course's FAQ; every member is a text or absent.
struct FaqData {
    std::optional<std::string> id;
    std::optional<std::string> courseId;
    std::optional<std::string> folderCourses;
    std::optional<std::string> question;
    std::optional<std::string> answer;
    std::optional<std::string> sortingparam;
    std::optional<std::string> datetime;
    std::optional<std::string> deleted;

    static FaqData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FaqData&) const = default;
};

}  // namespace app
