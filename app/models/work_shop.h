#pragma once

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One workshop of the institute. Members hold the server's values as sent, but for the dates.
struct WorkShop {
    nlohmann::ordered_json id;
    nlohmann::ordered_json title;
    nlohmann::ordered_json description;
    nlohmann::ordered_json image;
    QDateTime startDate;              // required
    nlohmann::ordered_json duration;  // minutes, as decimal text
    QDateTime endDate;                // required
    nlohmann::ordered_json price;
    nlohmann::ordered_json mrp;
    nlohmann::ordered_json isRecurring;
    nlohmann::ordered_json allowPayment;
    nlohmann::ordered_json isPurchased;
    nlohmann::ordered_json status;
    nlohmann::ordered_json meetingLink;
    nlohmann::ordered_json allowJoin;

    // A "start_date" or "end_date" that is absent or no date-time text fails the read.
    static WorkShop fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const WorkShop&) const = default;
};

}  // namespace app
