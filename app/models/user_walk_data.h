#pragma once

#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// One recorded walk; steps and whole seconds come as decimal texts.
struct UserWalkData {
    std::string id;
    std::string userId;
    std::string noOfSteps;
    std::string walkingTime;
    QDateTime datetime;
    std::string enable;

    static UserWalkData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const UserWalkData&) const = default;
};

}  // namespace app
