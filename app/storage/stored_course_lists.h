#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/my_course_data.h"

namespace app {

// The stored course lists (the catalogue and the purchased courses, LocalRepo::getAllCourses,
// getMyCourses and their setters) as every screen and state machine reads and writes them, so
// that a list of a thousand courses never holds the GUI thread: the store is touched on the
// caller's thread only, the text is turned into records and back on a worker, and the disk write
// is done by the store's writer thread.
class StoredCourseLists {
public:
    // The stored list; empty when none is stored. A stored list that does not read counts as
    // empty and is removed (and reported), so the next reading does not fail again.
    static QCoro::Task<std::vector<AllCourseData>> allCourses();
    static QCoro::Task<std::vector<MyCourseData>> myCourses();
    // Stores `courses` unless the store already holds the same list.
    static QCoro::Task<> storeAllCourses(std::shared_ptr<const std::vector<AllCourseData>> courses);
    static QCoro::Task<> storeMyCourses(std::shared_ptr<const std::vector<MyCourseData>> courses);

    // A stored text as records and back, on any thread: blank reads as empty; a text that is not
    // a list of such records throws.
    static std::vector<AllCourseData> allCoursesOf(const std::optional<QString>& text);
    static std::vector<MyCourseData> myCoursesOf(const std::optional<QString>& text);
    static QString textOf(const std::vector<AllCourseData>& courses);
    static QString textOf(const std::vector<MyCourseData>& courses);
};

}  // namespace app
