#pragma once

#include <string>
#include <vector>

#include "app/models/all_course_data.h"

namespace app {

struct ConfigurationModel;

enum class KorvelTabKind {
    recorded,
    live,
    tests,
    doubtBuddy,
    feed,
    telegram,
    allDoubts,
    myDoubts,
    groups,
    vod
};

// One tab of the subject-wise course view.
struct KorvelTab {
    KorvelTabKind kind = KorvelTabKind::recorded;
    std::string title;
    // The course whose subjects, live classes or tests the tab shows.
    std::string courseId;
    bool operator==(const KorvelTab&) const = default;
};

// The tabs of a subject-wise course in display order, from the course, the stored configuration
// (none: default titles and no doubt-buddy tab) and the flavor's stem of the extra course tabs.
std::vector<KorvelTab> korvelCourseTabs(const AllCourseData& course, const ConfigurationModel* config,
                                        const std::string& vodTitle);

}  // namespace app
