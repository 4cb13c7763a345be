#pragma once

#include <QWidget>

#include "app/models/all_course_data.h"

namespace app {

// Opens a subject-wise course as a tabbed page built from the course, the stored configuration
// and the flavor (no request of its own).
class KorvelCourseHelper {
public:
    KorvelCourseHelper() = delete;

    // The tabbed page; the caller pushes it.
    static QWidget* coursePage(const AllCourseData& course);
    static void viewCourse(QWidget* context, const AllCourseData& course);
};

}  // namespace app
