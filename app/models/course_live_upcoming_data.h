#pragma once

#include <vector>

#include <QMetaType>

#include <nlohmann/json.hpp>

#include "app/models/course_live_data.h"

namespace app {

// A course's scheduled and running live classes, each in the server's order.
struct CourseLiveUpcomingData {
    std::vector<CourseLiveData> upcoming;
    std::vector<CourseLiveData> live;

    // Both lists are required; one class that does not read fails the whole group.
    static CourseLiveUpcomingData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseLiveUpcomingData&) const = default;
};

}  // namespace app

// The course page hands the fetched classes to its Live tab inside the tab's arguments.
Q_DECLARE_METATYPE(app::CourseLiveUpcomingData)
