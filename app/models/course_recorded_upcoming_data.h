#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/course_live_data.h"
#include "app/models/course_record_data.h"

namespace app {

// A course's scheduled classes and its recorded items; both lists are required.
struct CourseRecordedUpcomingData {
    std::vector<CourseLiveData> upcoming;
    std::vector<CourseRecordData> recorded;

    static CourseRecordedUpcomingData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CourseRecordedUpcomingData&) const = default;
};

}  // namespace app
