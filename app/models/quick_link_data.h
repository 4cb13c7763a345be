#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One quick link: a page the grid opens.
struct QuickLinkData {
    std::string id;
    std::string title;
    std::string image;
    std::string link;
    std::string description;
    std::string sortingparam;
    std::string status;
    QDateTime datetime;

    static QuickLinkData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const QuickLinkData&) const = default;
};

}  // namespace app
