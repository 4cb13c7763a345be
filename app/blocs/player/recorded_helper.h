#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

namespace app {

class PlayerRouterHost;

// Opens a recorded video of a course: fetches its current details, records a watch attempt, asks
// the optional questions and picks the player (or a quality sheet) by a fixed order of rules. It
// keeps nothing between calls; every outcome is a screen opened or a message shown.
class RecordedHelper {
public:
    RecordedHelper() = delete;

    static QCoro::Task<> onVideoClick(std::shared_ptr<PlayerRouterHost> host, CourseRecordData item,
                                      std::optional<AllCourseData> course, bool folderWiseCourse);

    // The fresh details of `item`, after the disclaimer and with the watch attempt posted; a
    // failure is logged and shown, then passed on.
    static QCoro::Task<CourseRecordData> getVideoDetails(std::shared_ptr<PlayerRouterHost> host,
                                                         CourseRecordData item,
                                                         std::optional<AllCourseData> course,
                                                         bool folderWiseCourse);

    // A failure's text as the student sees it.
    static QString errorText(const std::exception& error);

private:
    static QCoro::Task<> choosePlayer(std::shared_ptr<PlayerRouterHost> host, CourseRecordData item,
                                      std::optional<AllCourseData> course, bool folderWiseCourse);
};

}  // namespace app
