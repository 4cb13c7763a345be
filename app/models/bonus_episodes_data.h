#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

namespace app {

// The bonus course and its episodes, in the order received: what the server's two lists give
// and what the preferences store keeps of them.
struct BonusEpisodesData {
    AllCourseData allCourses;
    std::vector<CourseRecordData> courseRecords;

    // Both keys are required: "allCourses" an object, "courseRecords" a list of objects.
    static BonusEpisodesData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const BonusEpisodesData&) const = default;
};

}  // namespace app
