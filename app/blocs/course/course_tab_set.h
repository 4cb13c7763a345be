#pragma once

#include <string>
#include <vector>

#include "app/models/all_course_data.h"

namespace app {

struct ConfigurationModel;

enum class CourseTabKind {
    overview,
    demo,
    live,
    content,
    courses,
    tests,
    feed,
    telegram,
    allDoubts,
    myDoubts,
    groups,
    // The content of a further course named in "vod_courses".
    vodContent,
};

// One tab of a course page, in its sorting place.
struct CourseTab {
    CourseTabKind kind = CourseTabKind::content;
    int position = 0;
    std::string title;
    // The course whose content or tests the tab lists.
    std::string courseId;
    // Tells the content screens of one page apart: "content-<id>" or "vod-<id>".
    std::string key;
    bool operator==(const CourseTab&) const = default;
};

// The tabs of a course page in display order, made anew for each opening from the course, the
// stored configuration (none: default titles, tests for buyers only) and the review mode.
std::vector<CourseTab> courseTabSet(const AllCourseData& course, bool hideOverview,
                                    const ConfigurationModel* config, bool reviewMode);

}  // namespace app
