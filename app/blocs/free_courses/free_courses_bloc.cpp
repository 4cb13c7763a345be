/*
 * Runs the four loads of the free-class section and decides which load a given state belongs to.
 * Each handler builds its query from the event and hands loadFreeClassList the loading, loaded,
 * no-data and error states of its own family. The two live loads stamp the exam id on all of their
 * states, and errors also carry their load. isFor reads these marks back, so that pages sharing
 * one instance can skip each other's states.
 */
#include "app/blocs/free_courses/free_courses_bloc.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/free_class_list_load.h"
#include "app/models/free_course_live_upcoming_data.h"
#include "app/models/free_course_subject_data.h"
#include "app/models/free_courses_exam_data.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Load = FreeCoursesLoad;
using State = FreeCoursesState;

std::string freeText(const QString& value) { return value.toStdString(); }

// Builds the error maker in advance, because the load and exam are known now and the message only
// when the request fails. Both are captured by value, as the maker is called after the handler has
// returned.
std::function<State(QString)> freeFailure(Load load, QString examId = {}) {
    return [load, examId](QString message) -> State {
        return FreeCoursesError{std::move(message), load, examId};
    };
}

// Compares the exam id when `state` is one of the three given types. A state of another family
// matches none of them and gives false, whatever its exam.
template <typename Loading, typename Loaded, typename NoData>
bool inFamily(const State& state, const QString& examId) {
    if (const auto* s = std::get_if<Loading>(&state)) return s->examId == examId;
    if (const auto* s = std::get_if<Loaded>(&state)) return s->examId == examId;
    if (const auto* s = std::get_if<NoData>(&state)) return s->examId == examId;
    return false;
}

}  // namespace

FreeCoursesBloc::FreeCoursesBloc(NetworkHelper& network) : Bloc(FreeCoursesInitial{}), m_network(network) {
    NetworkHelper* api = &m_network;
    // Sends an explicit empty object, since a default-made JSON value would be null. The failure
    // maker gets no exam id here, which isFor allows for.
    on<LoadExamList>([api](const LoadExamList&, Emit emit) {
        return loadFreeClassList<State, FreeCoursesExamData>(
            emit, ExamListLoading{}, [api] { return api->getFreeExam(Json::object()); },
            [](std::vector<FreeCoursesExamData> exams) -> State { return ExamListLoaded{std::move(exams)}; },
            NoExamList{}, freeFailure(Load::examList));
    });
    on<LoadFreeCourseLiveUpcoming>([api](const LoadFreeCourseLiveUpcoming& event, Emit emit) {
        // Copied because the loaded and failed states are made after the request, when `event` may
        // be gone.
        const QString examId = event.examid;
        Json query{{"start", freeText(event.start)}, {"examid", freeText(examId)}};
        return loadFreeClassList<State, FreeCourseLiveUpcomingData>(
            emit, FreeCoursesLiveUpcomingLoading{examId},
            [api, query] { return api->getFreeCoursesLiveUpcoming(query); },
            [examId](std::vector<FreeCourseLiveUpcomingData> classes) -> State {
                return FreeCoursesLiveUpcomingLoaded{std::move(classes), examId};
            },
            NoFreeCoursesLiveUpcoming{examId}, freeFailure(Load::liveUpcoming, examId));
    });
    on<LoadFreeCourseLiveClasses>([api](const LoadFreeCourseLiveClasses& event, Emit emit) {
        const QString examId = event.examid;
        // Differs from the live and upcoming query by `type`. The type is not kept in the states,
        // so two loads of one exam with different types look alike to isFor.
        Json query{
            {"start", freeText(event.start)}, {"examid", freeText(examId)}, {"type", freeText(event.type)}};
        return loadFreeClassList<State, FreeCourseLiveUpcomingData>(
            emit, FreeCoursesLiveClassesLoading{examId},
            [api, query] { return api->getFreeCoursesLive(query); },
            [examId](std::vector<FreeCourseLiveUpcomingData> classes) -> State {
                return FreeCoursesLiveClassesLoaded{std::move(classes), examId};
            },
            NoFreeCoursesLiveClasses{examId}, freeFailure(Load::liveClasses, examId));
    });
    // The exam id goes into the query and the error, but not into the loading, loaded or no-data
    // state.
    on<LoadFreeCourseSubject>([api](const LoadFreeCourseSubject& event, Emit emit) {
        Json query{{"examid", freeText(event.examid)}};
        return loadFreeClassList<State, FreeCourseSubjectData>(
            emit, FreeCoursesSubjectLoading{}, [api, query] { return api->getFreeCoursesSubject(query); },
            [](std::vector<FreeCourseSubjectData> subjects) -> State {
                return FreeCoursesSubjectLoaded{std::move(subjects)};
            },
            NoFreeCoursesSubject{}, freeFailure(Load::subject, event.examid));
    });
}

// With the state FreeCoursesLiveUpcomingLoaded for exam "7", liveUpcoming with "7" gives true,
// liveUpcoming with "8" gives false, and liveClasses gives false for either exam.
bool FreeCoursesBloc::isFor(const FreeCoursesState& state, FreeCoursesLoad load, const QString& examId) {
    if (std::holds_alternative<FreeCoursesInitial>(state)) return true;
    // Errors are settled before the switch because all loads share one error type. The exam is not
    // compared for the exam list, which belongs to no exam.
    if (const auto* error = std::get_if<FreeCoursesError>(&state))
        return error->load == load && (load == Load::examList || error->examId == examId);
    switch (load) {
        case Load::examList:
            return std::holds_alternative<ExamListLoading>(state) ||
                   std::holds_alternative<ExamListLoaded>(state) || std::holds_alternative<NoExamList>(state);
        // Only the type can be checked, as these states hold no exam id: `examId` matters for a
        // subject error but not here.
        case Load::subject:
            return std::holds_alternative<FreeCoursesSubjectLoading>(state) ||
                   std::holds_alternative<FreeCoursesSubjectLoaded>(state) ||
                   std::holds_alternative<NoFreeCoursesSubject>(state);
        case Load::liveUpcoming:
            return inFamily<FreeCoursesLiveUpcomingLoading, FreeCoursesLiveUpcomingLoaded,
                            NoFreeCoursesLiveUpcoming>(state, examId);
        case Load::liveClasses:
            return inFamily<FreeCoursesLiveClassesLoading, FreeCoursesLiveClassesLoaded,
                            NoFreeCoursesLiveClasses>(state, examId);
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return false;
}

}  // namespace app
