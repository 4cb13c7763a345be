#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One messenger group of a course or test series; every member is required.
struct TelegramData {
    std::string id;
    std::string itemType;
    std::string courseId;
    std::string groupName;
    std::string link;
    QDateTime datetime;
    std::string status;

    static TelegramData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TelegramData&) const = default;
};

}  // namespace app
