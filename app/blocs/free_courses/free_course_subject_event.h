/*
 * Carries the ids of the two loads as text; loading a chapter's classes takes the topic id on top
 * of the exam and subject ids.
 */
#pragma once

#include <QString>
#include <variant>

namespace app {

struct LoadFreeCourseTopics {
    QString examid;
    QString subjectid;
    bool operator==(const LoadFreeCourseTopics&) const = default;
};
struct LoadFreeCourseRecorded {
    QString examid;
    QString subjectid;
    QString topicid;
    bool operator==(const LoadFreeCourseRecorded&) const = default;
};

using FreeCourseSubjectEvent = std::variant<LoadFreeCourseTopics, LoadFreeCourseRecorded>;

}  // namespace app
