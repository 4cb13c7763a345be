/*
 * Defines the requests a screen can send to the purchased-course bloc, as plain values gathered in
 * one variant whose alternative selects the handler. Ids and paging starts are kept as text and
 * copied into the query unchanged. Defaulted equality compares every field, including optional
 * live data.
 */
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "app/models/course_live_upcoming_data.h"

namespace app {

struct LoadCourseSubjects {
    QString courseId;
    bool operator==(const LoadCourseSubjects&) const = default;
};
struct LoadCourseTopics {
    QString courseId;
    QString subjectId;
    bool operator==(const LoadCourseTopics&) const = default;
};
// Concepts are fetched by the topic card itself; this event only reports so.
struct LoadCourseConcepts {
    bool operator==(const LoadCourseConcepts&) const = default;
};
// Identifies one recorded list by course, subject and topic, optionally narrowed by a concept.
struct LoadCourseRecorded {
    QString courseId;
    QString subjectId;
    QString topicId;
    QString start = QStringLiteral("-1");
    // Unset leaves the concept out of the query; a set but empty string is still sent.
    std::optional<QString> conceptId;
    bool operator==(const LoadCourseRecorded&) const = default;
};
// With `flag` (a folder-wise course) a carried record stands in for the live request.
struct LoadCourseLiveUpcoming {
    QString start = QStringLiteral("-1");
    QString courseId;
    // Picks the endpoint of the live request and is also sent with the request for previous
    // classes.
    bool flag = false;
    std::optional<CourseLiveUpcomingData> liveData;
    bool operator==(const LoadCourseLiveUpcoming&) const = default;
};
// The start has no preset here, unlike the "-1" of some other loads, so the sender has to fill it
// in.
struct LoadCourseTimeTable {
    QString start;
    QString courseId;
    bool operator==(const LoadCourseTimeTable&) const = default;
};
struct LoadCourseTestSeries {
    QString start = QStringLiteral("-1");
    QString courseId;
    bool isFolderWiseCourse = false;
    bool operator==(const LoadCourseTestSeries&) const = default;
};
struct LoadCourseQuiz {
    QString courseId;
    bool operator==(const LoadCourseQuiz&) const = default;
};
struct LoadCourseRecordedUpcoming {
    QString start;
    QString courseId;
    bool operator==(const LoadCourseRecordedUpcoming&) const = default;
};
// One page of previous live classes; `liveData` is carried, never read.
struct LoadCoursePreviousLive {
    QString start;
    QString courseId;
    bool isFolderWiseCourse = false;
    // When false, the course id and the folder flag are not sent; the id only labels the answer.
    bool courseScoped = false;
    // Although the handler ignores it, it still counts in equality, so two events that differ only
    // here are unequal.
    std::optional<CourseLiveUpcomingData> liveData;
    bool operator==(const LoadCoursePreviousLive&) const = default;
};

using PurchasedCourseEvent =
    std::variant<LoadCourseSubjects, LoadCourseTopics, LoadCourseConcepts, LoadCourseRecorded,
                 LoadCourseLiveUpcoming, LoadCourseTimeTable, LoadCourseTestSeries, LoadCourseQuiz,
                 LoadCourseRecordedUpcoming, LoadCoursePreviousLive>;

}  // namespace app
