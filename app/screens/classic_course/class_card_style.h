#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_live_data.h"
#include "app/models/course_record_data.h"

class QWidget;

namespace app {

// The card pickers of the class lists: the live class card in the build flavor's look and the
// recorded video card.
class ClassCardStyle {
public:
    ClassCardStyle() = delete;

    static QWidget* getLiveUpcommingCard(const CourseLiveData& live, bool isLive);
    static QWidget* getRecordedVideoCard(const CourseRecordData& item, bool paid, bool free, bool folderWise,
                                         const std::optional<AllCourseData>& course);
};

}  // namespace app
