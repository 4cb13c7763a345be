#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One video on the outside video site: a featured class or a current-affairs video. Every key
// is a required text; `published` must be an ISO 8601 date-time.
struct FeaturedClassData {
    std::string id;
    std::string link;
    std::string title;
    std::string dateAndTime;
    std::string liveStatus;
    std::string downloadLink;
    std::string views;
    std::string likes;
    std::string videoid;
    QDateTime published;
    std::string duration;

    static FeaturedClassData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const FeaturedClassData&) const = default;
};

}  // namespace app
