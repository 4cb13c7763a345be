#pragma once

#include <optional>
#include <vector>

#include "app/models/all_course_data.h"

namespace app {

// The Orvallis dashboard's stored course list, beside the other stored values of LocalRepo.
class OrvallisLocalRepoExt {
public:
    OrvallisLocalRepoExt() = delete;

    // Returns false when the store did not take the write.
    static bool setOrvallisDashboardCourses(const std::vector<AllCourseData>& courses);
    // Nothing when no list was stored; throws on a stored text that is not a JSON list of courses.
    static std::optional<std::vector<AllCourseData>> getOrvallisDashboardCourses();
};

}  // namespace app
