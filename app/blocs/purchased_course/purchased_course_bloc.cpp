/*
 * Turns each load event into a network request and its outcome into states. The constructor routes
 * every event type to a static coroutine, which typically emits a loading state, awaits the
 * helper, then emits a loaded or empty state, or an error from its catch block. The handlers share
 * no mutable member: each works on its own copy of the event and on the helper pointer, so
 * overlapping loads cannot mix their data. Loads for the live lists, time table, tests and quizzes
 * also copy the course id into their states.
 */
#include "app/blocs/purchased_course/purchased_course_bloc.h"

#include <nlohmann/json.hpp>

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/course_concept_data.h"
#include "app/models/course_live_data.h"
#include "app/models/course_record_data.h"
#include "app/models/course_recorded_upcoming_data.h"
#include "app/models/course_subject_data.h"
#include "app/models/course_time_table_data.h"
#include "app/models/course_topic_data.h"
#include "app/models/quiz_titles_data.h"
#include "app/models/test_series_data.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Load = PurchasedCourseLoad;

std::string text(const QString& value) { return value.toStdString(); }
// The flags go out in the query as the texts "1" and "0", not as JSON booleans.
const char* oneOrZero(bool on) { return on ? "1" : "0"; }

// Every call sits in a catch block, where the exception being reported is still the current one.
// Loads whose states carry no course id leave that argument out, and the error's id is then empty.
PurchasedCourseError failure(Load load, const QString& courseId = {}) {
    return {NetworkFailure::currentSentence(), load, courseId};
}

// Only the exact text "1" hides the classes; with no configuration held they are shown. Only the
// combined live list asks this, not the paged previous-live load.
bool hidesPreviousLive() {
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    return config && config->course.HIDE_PREVIOUS_LIVE == "1";
}

}  // namespace

// The lambdas hand over a reference to the event, but the coroutines take it by value, so the copy
// in the coroutine frame outlives the dispatch. Being static, they get the helper as a pointer and
// do not touch this object after a suspension.
PurchasedCourseBloc::PurchasedCourseBloc(NetworkHelper& network)
    : Bloc(PurchasedCourseInitial{}), m_network(network) {
    on<LoadCourseSubjects>(
        [this](const LoadCourseSubjects& event, Emit emit) { return subjects(&m_network, event, emit); });
    on<LoadCourseTopics>(
        [this](const LoadCourseTopics& event, Emit emit) { return topics(&m_network, event, emit); });
    // This handler is synchronous and sends no request: the loading state is followed at once by
    // the fixed error text.
    on<LoadCourseConcepts>([](const LoadCourseConcepts&, Emit emit) {
        emit(ConceptsLoading{});
        emit(PurchasedCourseError{QString::fromUtf8(kConceptsFromTopic), Load::concepts, {}});
    });
    on<LoadCourseRecorded>(
        [this](const LoadCourseRecorded& event, Emit emit) { return recorded(&m_network, event, emit); });
    on<LoadCourseLiveUpcoming>([this](const LoadCourseLiveUpcoming& event, Emit emit) {
        return liveUpcoming(&m_network, event, emit);
    });
    on<LoadCourseTimeTable>(
        [this](const LoadCourseTimeTable& event, Emit emit) { return timeTable(&m_network, event, emit); });
    on<LoadCourseTestSeries>(
        [this](const LoadCourseTestSeries& event, Emit emit) { return testSeries(&m_network, event, emit); });
    on<LoadCourseQuiz>(
        [this](const LoadCourseQuiz& event, Emit emit) { return quiz(&m_network, event, emit); });
    on<LoadCourseRecordedUpcoming>([this](const LoadCourseRecordedUpcoming& event, Emit emit) {
        return recordedUpcoming(&m_network, event, emit);
    });
    on<LoadCoursePreviousLive>([this](const LoadCoursePreviousLive& event, Emit emit) {
        return previousLive(&m_network, event, emit);
    });
}

// The deleter captures the helper, so the bloc, which holds only a reference to it, is deleted
// while the helper still exists. Capturing a copy also leaves the local pointer valid for the
// constructor argument, whichever argument is evaluated first.
std::shared_ptr<PurchasedCourseBloc> PurchasedCourseBloc::forScreen(const NetworkHelper& client) {
    auto network = std::make_shared<NetworkHelper>(client.client());
    return std::shared_ptr<PurchasedCourseBloc>(new PurchasedCourseBloc(*network),
                                                [network](PurchasedCourseBloc* bloc) { delete bloc; });
}

// Unlike the event handlers, this emits nothing and catches nothing: the list, possibly empty, or
// the exception goes straight to the awaiting caller. The new helper lives in the coroutine frame
// and so lasts until the request is done.
QCoro::Task<std::vector<CourseConceptData>> PurchasedCourseBloc::fetchConcepts(
    std::shared_ptr<NetworkHelper> client, QString courseId, QString subjectId, QString topicId) {
    NetworkHelper network(client->client());
    Json query{{"courseid", text(courseId)}, {"subjectid", text(subjectId)}, {"topicid", text(topicId)}};
    co_return co_await network.getCourseConcepts(std::move(query));
}

QCoro::Task<> PurchasedCourseBloc::subjects(NetworkHelper* network, LoadCourseSubjects event, Emit emit) {
    emit(SubjectsLoading{});
    try {
        Json query{{"courseid", text(event.courseId)}};
        std::vector<CourseSubjectData> list = co_await network->getCourseSubjects(std::move(query));
        // The empty check comes before the move, which is what lets the loaded state promise a
        // list that is never empty. The other list loads follow the same order.
        if (list.empty())
            emit(NoSubjects{});
        else
            emit(SubjectsLoaded{std::move(list)});
    } catch (...) {
        emit(failure(Load::subjects));
    }
}

QCoro::Task<> PurchasedCourseBloc::topics(NetworkHelper* network, LoadCourseTopics event, Emit emit) {
    emit(TopicsLoading{});
    try {
        Json query{{"courseid", text(event.courseId)}, {"subjectid", text(event.subjectId)}};
        std::vector<CourseTopicData> list = co_await network->getCourseTopics(std::move(query));
        if (list.empty())
            emit(NoTopics{});
        else
            emit(TopicsLoaded{std::move(list)});
    } catch (...) {
        emit(failure(Load::topics));
    }
}

QCoro::Task<> PurchasedCourseBloc::recorded(NetworkHelper* network, LoadCourseRecorded event, Emit emit) {
    emit(RecordedLoading{});
    try {
        Json query{{"courseid", text(event.courseId)},
                   {"subjectid", text(event.subjectId)},
                   {"topicid", text(event.topicId)},
                   {"start", text(event.start)}};
        // The key is added only when a concept was given; without one the query has no "conceptid"
        // at all, rather than an empty one.
        if (event.conceptId) query["conceptid"] = text(*event.conceptId);
        std::vector<CourseRecordData> list = co_await network->getCourseRecorded(std::move(query));
        if (list.empty())
            emit(NoRecorded{});
        else
            emit(RecordedLoaded{std::move(list)});
    } catch (...) {
        emit(failure(Load::recorded));
    }
}

// Runs up to two requests in sequence, first the live and upcoming lists, then the previous
// classes, and emits one combined result. If either fails, only the error is emitted and whatever
// had already arrived is dropped.
QCoro::Task<> PurchasedCourseBloc::liveUpcoming(NetworkHelper* network, LoadCourseLiveUpcoming event,
                                                Emit emit) {
    const QString courseId = event.courseId;
    emit(LiveUpcomingLoading{courseId});
    try {
        CourseLiveUpcomingData liveData;
        // Three sources: a folder-wise course with a carried record needs no live request, one
        // without it asks the folder endpoint, and other courses use the classic endpoint. A
        // carried record without the flag is ignored.
        if (event.flag && event.liveData) {
            liveData = *event.liveData;
        } else if (event.flag) {
            Json query{{"course_id", text(courseId)}, {"start", text(event.start)}, {"live_status", "1,2"}};
            liveData = co_await network->getFolderCourseLive(std::move(query));
        } else {
            Json query{{"courseid", text(courseId)}, {"start", text(event.start)}};
            liveData = co_await network->getCourseLiveUpcoming(std::move(query));
        }
        // Previous classes are asked for from start "0" whatever start the event has, which
        // applies only to the live request.
        Json previousQuery{{"course_id", text(courseId)},
                           {"start", "0"},
                           {"folder_wise_course", oneOrZero(event.flag)},
                           {"userid", LocalRepo::getUserId()}};
        std::vector<CourseRecordData> previous =
            co_await network->getPreviousLiveClasses(std::move(previousQuery));
        // Emptiness is judged on what the server sent, before the hiding below. With three
        // previous classes, nothing live or upcoming and hiding on, the result is the loaded state
        // with all these lists empty, not the no-data state.
        if (previous.empty() && liveData.live.empty() && liveData.upcoming.empty()) {
            emit(NoLiveUpcoming{courseId});
            co_return;
        }
        if (hidesPreviousLive()) previous.clear();
        emit(LiveUpcomingLoaded{std::move(liveData), std::move(previous), courseId});
    } catch (...) {
        emit(failure(Load::liveUpcoming, courseId));
    }
}

// The start is passed on as the event holds it, so an event that leaves it unset sends an empty
// text.
QCoro::Task<> PurchasedCourseBloc::timeTable(NetworkHelper* network, LoadCourseTimeTable event, Emit emit) {
    const QString courseId = event.courseId;
    emit(CourseTimetableLoading{courseId});
    try {
        Json query{{"courseid", text(courseId)}, {"start", text(event.start)}};
        std::vector<CourseTimeTableData> list = co_await network->getCourseTimeTable(std::move(query));
        if (list.empty())
            emit(NoCourseTimetable{courseId});
        else
            emit(CourseTimetableLoaded{std::move(list), courseId});
    } catch (...) {
        emit(failure(Load::timeTable, courseId));
    }
}

// The folder flag does not choose another endpoint here; it only travels in the query as "1" or
// "0".
QCoro::Task<> PurchasedCourseBloc::testSeries(NetworkHelper* network, LoadCourseTestSeries event, Emit emit) {
    const QString courseId = event.courseId;
    emit(CourseTestSeriesLoading{courseId});
    try {
        Json query{{"courseid", text(courseId)},
                   {"start", text(event.start)},
                   {"userid", LocalRepo::getUserId()},
                   {"folder_wise_course", oneOrZero(event.isFolderWiseCourse)}};
        std::vector<TestSeriesData> list = co_await network->getCourseTestSeries(std::move(query));
        if (list.empty())
            emit(NoCourseTestSeries{courseId});
        else
            emit(CourseTestSeriesLoaded{std::move(list), courseId});
    } catch (...) {
        emit(failure(Load::testSeries, courseId));
    }
}

QCoro::Task<> PurchasedCourseBloc::quiz(NetworkHelper* network, LoadCourseQuiz event, Emit emit) {
    const QString courseId = event.courseId;
    emit(CourseQuizLoading{courseId});
    try {
        Json query{{"courseid", text(courseId)}, {"userid", LocalRepo::getUserId()}};
        std::vector<QuizTitlesData> list = co_await network->getCourseQuiz(std::move(query));
        if (list.empty())
            emit(NoCourseQuiz{courseId});
        else
            emit(CourseQuizLoaded{std::move(list), courseId});
    } catch (...) {
        emit(failure(Load::quiz, courseId));
    }
}

// There is no empty state for this load: a reply without entries is also emitted as loaded, and
// the receiver has to check the data.
QCoro::Task<> PurchasedCourseBloc::recordedUpcoming(NetworkHelper* network, LoadCourseRecordedUpcoming event,
                                                    Emit emit) {
    const QString courseId = event.courseId;
    emit(CourseRecordedUpcomingLoading{courseId});
    try {
        Json query{{"courseid", text(courseId)}, {"start", text(event.start)}};
        CourseRecordedUpcomingData data = co_await network->getCourseRecordedUpcoming(std::move(query));
        emit(CourseRecordedUpcomingLoaded{std::move(data), courseId});
    } catch (...) {
        emit(failure(Load::recordedUpcoming, courseId));
    }
}

// Emits no loading state, so the state shown before stays until the page or the error arrives.
QCoro::Task<> PurchasedCourseBloc::previousLive(NetworkHelper* network, LoadCoursePreviousLive event,
                                                Emit emit) {
    const QString courseId = event.courseId;
    const QString start = event.start;
    try {
        // A course-scoped request names the course, the folder flag and the user. An unscoped one
        // sends the start alone, yet the event's course id still labels the resulting state.
        Json query = event.courseScoped ? Json{{"course_id", text(courseId)},
                                               {"start", text(start)},
                                               {"folder_wise_course", oneOrZero(event.isFolderWiseCourse)},
                                               {"userid", LocalRepo::getUserId()}}
                                        : Json{{"start", text(start)}};
        std::vector<CourseRecordData> list = co_await network->getPreviousLiveClasses(std::move(query));
        // No-data is reported only for an unscoped first page. An empty page at start "20", or any
        // empty course-scoped page, is emitted as loaded with an empty list, and its start tells
        // the receiver which page ended.
        if (!event.courseScoped && list.empty() && start == u"0"_qs)
            emit(NoPreviousLiveData{courseId});
        else
            emit(PreviousLiveLoaded{std::move(list), courseId, start});
    } catch (...) {
        emit(failure(Load::previousLive, courseId));
    }
}

}  // namespace app
