#pragma once

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One live session of a workshop. Members hold the server's values as sent, but for the dates.
struct WorkShopSession {
    nlohmann::ordered_json id;
    nlohmann::ordered_json title;
    QDateTime startDatetime;  // required
    QDateTime endDatetime;    // required
    nlohmann::ordered_json meetingLink;
    nlohmann::ordered_json workshopId;
    nlohmann::ordered_json allowJoin;  // 1: the session can be joined now
    nlohmann::ordered_json status;

    static WorkShopSession fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const WorkShopSession&) const = default;
};

}  // namespace app
