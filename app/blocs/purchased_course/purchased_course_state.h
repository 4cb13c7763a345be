/*
 * Defines what the purchased-course bloc can emit, as value types gathered in one variant. Most
 * loads have a loading, a loaded and an empty type, while one error type serves them all and names
 * the load that failed. The subjects, topics and recorded states carry no course id, so they suit
 * a bloc that serves a single screen; the later groups carry the id so that screens sharing one
 * instance can pick out their own. Equality is by value, lists included.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/course_concept_data.h"
#include "app/models/course_live_upcoming_data.h"
#include "app/models/course_record_data.h"
#include "app/models/course_recorded_upcoming_data.h"
#include "app/models/course_subject_data.h"
#include "app/models/course_time_table_data.h"
#include "app/models/course_topic_data.h"
#include "app/models/quiz_titles_data.h"
#include "app/models/test_series_data.h"

namespace app {

// Which load a state answers. The root machine serves the tests tab and the live lists of
// courses that may be open at once, so each of its states names its load and its course and a
// screen draws only its own.
enum class PurchasedCourseLoad {
    subjects,
    topics,
    concepts,
    recorded,
    liveUpcoming,
    timeTable,
    testSeries,
    quiz,
    recordedUpcoming,
    previousLive,
};

// The state before any load. As the variant's first alternative it is also what a
// default-constructed state holds.
struct PurchasedCourseInitial {
    bool operator==(const PurchasedCourseInitial&) const = default;
};
struct PurchasedCourseError {
    QString message;
    // Check this before showing the message, since every load fails through this same type.
    PurchasedCourseLoad load = PurchasedCourseLoad::subjects;
    // Empty for subjects, topics, concepts and recorded, whose loads report no course.
    QString courseId;
    bool operator==(const PurchasedCourseError&) const = default;
};

struct SubjectsLoading {
    bool operator==(const SubjectsLoading&) const = default;
};
struct SubjectsLoaded {
    std::vector<CourseSubjectData> subjects;  // never empty
    bool operator==(const SubjectsLoaded&) const = default;
};
// Takes the place of a loaded state with an empty list, so a screen can tell "nothing there" by
// type alone.
struct NoSubjects {
    bool operator==(const NoSubjects&) const = default;
};

struct TopicsLoading {
    bool operator==(const TopicsLoading&) const = default;
};
struct TopicsLoaded {
    std::vector<CourseTopicData> topics;  // never empty
    bool operator==(const TopicsLoaded&) const = default;
};
struct NoTopics {
    bool operator==(const NoTopics&) const = default;
};

// Has no loaded or empty counterpart: the bloc follows it immediately with an error for the
// concepts load.
struct ConceptsLoading {
    bool operator==(const ConceptsLoading&) const = default;
};

struct RecordedLoading {
    bool operator==(const RecordedLoading&) const = default;
};
struct RecordedLoaded {
    std::vector<CourseRecordData> items;  // never empty
    bool operator==(const RecordedLoaded&) const = default;
};
struct NoRecorded {
    bool operator==(const NoRecorded&) const = default;
};

struct LiveUpcomingLoading {
    QString courseId;
    bool operator==(const LiveUpcomingLoading&) const = default;
};
// At least one live, upcoming or previous class was found, though the lists here can still all be
// empty when the configuration hides the previous ones.
struct LiveUpcomingLoaded {
    CourseLiveUpcomingData liveData;
    // Empty when the server has none or when the configuration hides them; the state does not tell
    // which.
    std::vector<CourseRecordData> previous;
    QString courseId;
    bool operator==(const LiveUpcomingLoaded&) const = default;
};
// Emitted only when the live, upcoming and previous lists were all empty as received, before any
// hiding.
struct NoLiveUpcoming {
    QString courseId;
    bool operator==(const NoLiveUpcoming&) const = default;
};

struct CourseTimetableLoading {
    QString courseId;
    bool operator==(const CourseTimetableLoading&) const = default;
};
struct CourseTimetableLoaded {
    std::vector<CourseTimeTableData> classes;  // never empty
    QString courseId;
    bool operator==(const CourseTimetableLoaded&) const = default;
};
struct NoCourseTimetable {
    QString courseId;
    bool operator==(const NoCourseTimetable&) const = default;
};

struct CourseTestSeriesLoading {
    QString courseId;
    bool operator==(const CourseTestSeriesLoading&) const = default;
};
struct CourseTestSeriesLoaded {
    std::vector<TestSeriesData> series;  // never empty
    QString courseId;
    bool operator==(const CourseTestSeriesLoaded&) const = default;
};
struct NoCourseTestSeries {
    QString courseId;
    bool operator==(const NoCourseTestSeries&) const = default;
};

struct CourseQuizLoading {
    QString courseId;
    bool operator==(const CourseQuizLoading&) const = default;
};
struct CourseQuizLoaded {
    std::vector<QuizTitlesData> quizzes;  // never empty
    QString courseId;
    bool operator==(const CourseQuizLoaded&) const = default;
};
struct NoCourseQuiz {
    QString courseId;
    bool operator==(const NoCourseQuiz&) const = default;
};

struct CourseRecordedUpcomingLoading {
    QString courseId;
    bool operator==(const CourseRecordedUpcomingLoading&) const = default;
};
// Also stands for a reply without entries, as this load has no separate empty state.
struct CourseRecordedUpcomingLoaded {
    CourseRecordedUpcomingData data;
    QString courseId;
    bool operator==(const CourseRecordedUpcomingLoaded&) const = default;
};

// A page of previous live classes; `start` tells two pages with the same classes apart.
struct PreviousLiveLoaded {
    std::vector<CourseRecordData> classes;  // empty for a page past the end
    QString courseId;
    // The start of the request this page answers, copied from the event.
    QString start;
    bool operator==(const PreviousLiveLoaded&) const = default;
};
// Emitted only when a request not scoped to a course finds nothing at start "0". Other empty pages
// arrive as a loaded state with no classes.
struct NoPreviousLiveData {
    QString courseId;
    bool operator==(const NoPreviousLiveData&) const = default;
};

using PurchasedCourseState =
    std::variant<PurchasedCourseInitial, PurchasedCourseError, SubjectsLoading, SubjectsLoaded, NoSubjects,
                 TopicsLoading, TopicsLoaded, NoTopics, ConceptsLoading, RecordedLoading, RecordedLoaded,
                 NoRecorded, LiveUpcomingLoading, LiveUpcomingLoaded, NoLiveUpcoming, CourseTimetableLoading,
                 CourseTimetableLoaded, NoCourseTimetable, CourseTestSeriesLoading, CourseTestSeriesLoaded,
                 NoCourseTestSeries, CourseQuizLoading, CourseQuizLoaded, NoCourseQuiz,
                 CourseRecordedUpcomingLoading, CourseRecordedUpcomingLoaded, PreviousLiveLoaded,
                 NoPreviousLiveData>;

}  // namespace app
