/*
 * Maps the two subject events to requests: the chapters of a subject, and the classes of one
 * chapter. Both go through loadFreeClassList, which emits the loading state and then one closing
 * state of the same load. The loads share a single current state and a single error type, so
 * whichever emits last is what the screen sees.
 */
#include "app/blocs/free_courses/free_course_subject_bloc.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/free_class_list_load.h"
#include "app/models/free_course_recorded_data.h"
#include "app/models/free_course_topic_data.h"

namespace app {
namespace {

using SubjectJson = nlohmann::ordered_json;
using SubjectState = FreeCourseSubjectState;

// QString holds UTF-16 while the JSON library expects UTF-8, which toStdString gives.
std::string subjectText(const QString& value) { return value.toStdString(); }

// Needs no captured data, because the error keeps only the text; a plain function pointer
// therefore serves both loads.
SubjectState subjectFailure(QString message) { return FreeCourseSubjectError{std::move(message)}; }

}  // namespace

FreeCourseSubjectBloc::FreeCourseSubjectBloc(NetworkHelper& network)
    : Bloc(FreeCourseSubjectInitial{}), m_network(network) {
    NetworkHelper* api = &m_network;
    on<LoadFreeCourseTopics>([api](const LoadFreeCourseTopics& event, Emit emit) {
        // The ids are copied out of the event here, since the request runs inside a coroutine that
        // outlasts this handler.
        SubjectJson query{{"subjectid", subjectText(event.subjectid)}, {"examid", subjectText(event.examid)}};
        return loadFreeClassList<SubjectState, FreeCourseTopicData>(
            emit, FreeCourseTopicsLoading{}, [api, query] { return api->getFreeCoursesTopics(query); },
            [](std::vector<FreeCourseTopicData> topics) -> SubjectState {
                return FreeCourseTopicsLoaded{std::move(topics)};
            },
            NoFreeCourseTopics{}, &subjectFailure);
    });
    // The whole chapter at once: "start" is always "-1".
    on<LoadFreeCourseRecorded>([api](const LoadFreeCourseRecorded& event, Emit emit) {
        // Exam "3", subject "12" and topic "40" give
        // {"subjectid":"12","examid":"3","topicid":"40","start":"-1"}; the ordered JSON type keeps
        // the keys in this order.
        SubjectJson query{{"subjectid", subjectText(event.subjectid)},
                          {"examid", subjectText(event.examid)},
                          {"topicid", subjectText(event.topicid)},
                          {"start", "-1"}};
        return loadFreeClassList<SubjectState, FreeCourseRecordedData>(
            emit, FreeCourseRecordedLoading{}, [api, query] { return api->getFreeCoursesRecorded(query); },
            [](std::vector<FreeCourseRecordedData> items) -> SubjectState {
                return FreeCourseRecordedLoaded{std::move(items)};
            },
            NoFreeCourseRecorded{}, &subjectFailure);
    });
}

}  // namespace app
