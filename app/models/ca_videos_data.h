#pragma once

#include <QDateTime>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One current-affairs video; "videoid" is the video site's id, enciphered. Every key is
// required; "date_and_time" stays text, "published" is a moment.
struct CaVideosData {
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

    static CaVideosData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CaVideosData&) const = default;
};

}  // namespace app
