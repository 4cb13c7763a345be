#pragma once

#include <array>

namespace app {

// Where each tab of the course page stands, and thirteen tab switches the course page reads.
struct CourseTabOrdering {
    int overview = 0;
    int demo = 1;
    int live = 2;
    int content = 3;
    int courses = 4;
    int tests = 5;
    int feed = 6;
    int telegram = 7;
    int allDoubts = 8;
    int myDoubts = 9;
    int groups = 10;
    int vodTabs = 11;
    // In declaration order: the first, the second and the twelfth are on.
    std::array<bool, 13> switches{true,  true,  false, false, false, false, false,
                                  false, false, false, false, true,  false};

    // The shared record, created on first use.
    static const CourseTabOrdering& defaults();
    bool operator==(const CourseTabOrdering&) const = default;
};

}  // namespace app
