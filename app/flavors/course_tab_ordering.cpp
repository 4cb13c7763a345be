/*
 * Hands out one shared, read-only tab ordering with its default values.
 */
#include "app/flavors/course_tab_ordering.h"

namespace app {

const CourseTabOrdering& CourseTabOrdering::defaults() {
    static const CourseTabOrdering ordering;
    return ordering;
}

}  // namespace app
