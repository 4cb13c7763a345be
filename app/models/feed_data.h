#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One feed post; every member is required but the HTML body, which reads as "" when absent.
struct FeedData {
    std::string id;
    std::string courseId;
    std::string sortingparam;
    std::string title;
    std::string language;
    std::string imageUrl;
    std::string itemType;
    std::string itemId;
    std::string url;
    QDateTime addedOn;
    std::string videoUrl;
    std::string description;

    static FeedData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FeedData&) const = default;
};

}  // namespace app
