#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/my_course_data.h"

namespace app {

// The stored course lists (LocalRepo::getAllCourses, getMyCourses and their setters) in two
// halves, so that a list of a thousand courses is read and written off the GUI thread: the store
// is touched only by `stored` and `store` (GUI thread), the text is turned into records and back
// by the others (any thread), by the same rules as LocalRepo's.
class StoredCourseLists {
public:
    // The stored text of `key`, absent when nothing is stored.
    static std::optional<QString> stored(const char* key);
    static bool store(const char* key, const QString& text);

    // A stored text as records: blank reads as empty; a text that is not a list throws.
    static std::vector<AllCourseData> allCourses(const std::optional<QString>& text);
    static std::vector<MyCourseData> myCourses(const std::optional<QString>& text);
    static QString textOf(const std::vector<AllCourseData>& courses);
    static QString textOf(const std::vector<MyCourseData>& courses);
};

}  // namespace app
