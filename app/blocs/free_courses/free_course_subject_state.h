/*
 * Holds two families of states, one for chapters and one for a chapter's classes, in a single
 * variant with a common start and a common error. Only one of them is current at a time, so
 * loading classes replaces loaded chapters.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/free_course_recorded_data.h"
#include "app/models/free_course_topic_data.h"

namespace app {

struct FreeCourseSubjectInitial {
    bool operator==(const FreeCourseSubjectInitial&) const = default;
};

struct FreeCourseTopicsLoading {
    bool operator==(const FreeCourseTopicsLoading&) const = default;
};
struct FreeCourseTopicsLoaded {
    std::vector<FreeCourseTopicData> topics;  // never empty
    bool operator==(const FreeCourseTopicsLoaded&) const = default;
};
struct NoFreeCourseTopics {
    bool operator==(const NoFreeCourseTopics&) const = default;
};

// Separate from the chapters' loading state, so a screen can tell which of the two loads is
// running.
struct FreeCourseRecordedLoading {
    bool operator==(const FreeCourseRecordedLoading&) const = default;
};
struct FreeCourseRecordedLoaded {
    std::vector<FreeCourseRecordedData> items;  // never empty
    bool operator==(const FreeCourseRecordedLoaded&) const = default;
};
struct NoFreeCourseRecorded {
    bool operator==(const NoFreeCourseRecorded&) const = default;
};

// Does not say which load failed; a reader must know that from the load it asked for.
struct FreeCourseSubjectError {
    QString message;
    bool operator==(const FreeCourseSubjectError&) const = default;
};

using FreeCourseSubjectState =
    std::variant<FreeCourseSubjectInitial, FreeCourseTopicsLoading, FreeCourseTopicsLoaded,
                 NoFreeCourseTopics, FreeCourseRecordedLoading, FreeCourseRecordedLoaded,
                 NoFreeCourseRecorded, FreeCourseSubjectError>;

}  // namespace app
