/*
 * Puts the states of four loads into one variant, so a single instance shows one load at a time.
 * Each load has its own loading, loaded and no-data types, while the start and the error are
 * shared. A new load needs an enumerator, its three types in the variant and a case in
 * FreeCoursesBloc::isFor.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/free_course_live_upcoming_data.h"
#include "app/models/free_course_subject_data.h"
#include "app/models/free_courses_exam_data.h"

namespace app {

// Which load a state answers. The root machine serves the "Live and Upcoming" and the "Live"
// pages, which are open at once: their states name their load and exam, and each page draws only
// its own.
enum class FreeCoursesLoad { examList, subject, liveUpcoming, liveClasses };

struct FreeCoursesInitial {
    bool operator==(const FreeCoursesInitial&) const = default;
};

struct ExamListLoading {
    bool operator==(const ExamListLoading&) const = default;
};
struct ExamListLoaded {
    std::vector<FreeCoursesExamData> exams;  // never empty
    bool operator==(const ExamListLoaded&) const = default;
};
struct NoExamList {
    bool operator==(const NoExamList&) const = default;
};

// The three subject states name no exam, so an instance that loads subjects for several exams
// cannot tell their answers apart.
struct FreeCoursesSubjectLoading {
    bool operator==(const FreeCoursesSubjectLoading&) const = default;
};
struct FreeCoursesSubjectLoaded {
    std::vector<FreeCourseSubjectData> subjects;  // never empty
    bool operator==(const FreeCoursesSubjectLoaded&) const = default;
};
struct NoFreeCoursesSubject {
    bool operator==(const NoFreeCoursesSubject&) const = default;
};

// The exam id is present from loading on, so a page can recognise its own load before any answer
// arrives.
struct FreeCoursesLiveUpcomingLoading {
    QString examId;
    bool operator==(const FreeCoursesLiveUpcomingLoading&) const = default;
};
struct FreeCoursesLiveUpcomingLoaded {
    std::vector<FreeCourseLiveUpcomingData> classes;  // never empty
    QString examId;
    bool operator==(const FreeCoursesLiveUpcomingLoaded&) const = default;
};
struct NoFreeCoursesLiveUpcoming {
    QString examId;
    bool operator==(const NoFreeCoursesLiveUpcoming&) const = default;
};

// Its loaded state holds the same item type as the live and upcoming one; the distinct structs are
// what keep the two lists apart.
struct FreeCoursesLiveClassesLoading {
    QString examId;
    bool operator==(const FreeCoursesLiveClassesLoading&) const = default;
};
struct FreeCoursesLiveClassesLoaded {
    std::vector<FreeCourseLiveUpcomingData> classes;  // never empty
    QString examId;
    bool operator==(const FreeCoursesLiveClassesLoaded&) const = default;
};
struct NoFreeCoursesLiveClasses {
    QString examId;
    bool operator==(const NoFreeCoursesLiveClasses&) const = default;
};

// One type for all four loads, which is why it must carry both the load and the exam. Equality
// covers them too: the same message for two exams makes two different states.
struct FreeCoursesError {
    QString message;
    FreeCoursesLoad load = FreeCoursesLoad::examList;
    QString examId;  // empty for the exam list
    bool operator==(const FreeCoursesError&) const = default;
};

using FreeCoursesState =
    std::variant<FreeCoursesInitial, ExamListLoading, ExamListLoaded, NoExamList, FreeCoursesSubjectLoading,
                 FreeCoursesSubjectLoaded, NoFreeCoursesSubject, FreeCoursesLiveUpcomingLoading,
                 FreeCoursesLiveUpcomingLoaded, NoFreeCoursesLiveUpcoming, FreeCoursesLiveClassesLoading,
                 FreeCoursesLiveClassesLoaded, NoFreeCoursesLiveClasses, FreeCoursesError>;

}  // namespace app
