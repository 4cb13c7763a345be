/*
 * Gives each load of the free-class section its own event type, which picks the handler.
 */
#pragma once

#include <QString>
#include <variant>

namespace app {

struct LoadExamList {
    bool operator==(const LoadExamList&) const = default;
};
struct LoadFreeCourseSubject {
    QString examid;
    bool operator==(const LoadFreeCourseSubject&) const = default;
};
// Both fields go into the query as text; `examid` also marks the resulting states.
struct LoadFreeCourseLiveUpcoming {
    QString start;
    QString examid;
    bool operator==(const LoadFreeCourseLiveUpcoming&) const = default;
};
// Adds `type` to the fields above; it reaches the server but not the states.
struct LoadFreeCourseLiveClasses {
    QString start;
    QString examid;
    QString type;
    bool operator==(const LoadFreeCourseLiveClasses&) const = default;
};

using FreeCoursesEvent =
    std::variant<LoadExamList, LoadFreeCourseSubject, LoadFreeCourseLiveUpcoming, LoadFreeCourseLiveClasses>;

}  // namespace app
