// The operations of a classic (subject-wise) course: its subjects, topics and concepts, its
// recorded items, its live lists and time tables, its test series and quizzes, and a live class
// looked up by its stream.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/course_concept_response.h"
#include "app/models/course_live_data.h"
#include "app/models/course_live_upcoming_response.h"
#include "app/models/course_record_response.h"
#include "app/models/course_recorded_upcoming_response.h"
#include "app/models/course_subject_response.h"
#include "app/models/course_time_table_response.h"
#include "app/models/course_topic_response.h"
#include "app/models/json_read.h"
#include "app/models/quiz_titles_response.h"
#include "app/models/test_series_response_model.h"
#include "app/models/video_timetable_response.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Each method pairs one endpoint with the response type that reads its reply, and the caller gets
// that response's data rather than the envelope. All but getLiveVideoDetails go through fetchData;
// that one uses fetch with its own reader. None of them is a coroutine itself: each hands on the
// task it gets from the helper, so there is no local point at which a failure is caught or turned
// into an empty result. The methods share no state here.
QCoro::Task<std::vector<CourseSubjectData>> NetworkHelper::getCourseSubjects(Params params) {
    return fetchData<CourseSubjectResponse>(ApiEndPoints::getCourseSubjects, std::move(params));
}

QCoro::Task<std::vector<CourseTopicData>> NetworkHelper::getCourseTopics(Params params) {
    return fetchData<CourseTopicResponse>(ApiEndPoints::getCourseTopics, std::move(params));
}

QCoro::Task<std::vector<CourseConceptData>> NetworkHelper::getCourseConcepts(Params params) {
    return fetchData<CourseConceptResponse>(ApiEndPoints::getCourseConcepts, std::move(params));
}

// Reads its reply with CourseRecordResponse, as getPreviousLiveClasses does, so a change to that
// response type affects both lists.
QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getCourseRecorded(Params params) {
    return fetchData<CourseRecordResponse>(ApiEndPoints::getCourseRecorded, std::move(params));
}

// Yields one CourseLiveUpcomingData object, not a vector as the plain list methods do;
// getCourseRecordedUpcoming has the same form with its own type.
QCoro::Task<CourseLiveUpcomingData> NetworkHelper::getCourseLiveUpcoming(Params params) {
    return fetchData<CourseLiveUpcomingResponse>(ApiEndPoints::getCourseLiveUpcoming, std::move(params));
}

QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getPreviousLiveClasses(Params params) {
    return fetchData<CourseRecordResponse>(ApiEndPoints::getPreviousLiveClasses, std::move(params));
}

QCoro::Task<CourseRecordedUpcomingData> NetworkHelper::getCourseRecordedUpcoming(Params params) {
    return fetchData<CourseRecordedUpcomingResponse>(ApiEndPoints::getCourseRecordedUpcoming,
                                                     std::move(params));
}

QCoro::Task<std::vector<CourseTimeTableData>> NetworkHelper::getCourseTimeTable(Params params) {
    return fetchData<CourseTimeTableResponse>(ApiEndPoints::getCourseTimeTable, std::move(params));
}

// The elements are CourseLiveData, the type getLiveVideoDetails yields for a single class, while
// getCourseTimeTable yields CourseTimeTableData; the two timetable results are not
// interchangeable.
QCoro::Task<std::vector<CourseLiveData>> NetworkHelper::getVideoTimetable(Params params) {
    return fetchData<VideoTimetableResponse>(ApiEndPoints::getVideoTimetable, std::move(params));
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getCourseTestSeries(Params params) {
    return fetchData<TestSeriesResponseModel>(ApiEndPoints::getCourseTestSeries, std::move(params));
}

QCoro::Task<std::vector<QuizTitlesData>> NetworkHelper::getCourseQuiz(Params params) {
    return fetchData<QuizTitlesResponse>(ApiEndPoints::getCourseQuiz, std::move(params));
}

QCoro::Task<CourseLiveData> NetworkHelper::getLiveVideoDetails(Params params) {
    // Uses fetch with a reader of its own, which takes the "data" member through
    // json::requireObject and builds the record from it. The unary plus turns the lambda into a
    // plain function pointer, which works only while the lambda captures nothing.
    return fetch(
        ApiEndPoints::getLiveVideoDetails, std::move(params),
        +[](const Json& body) { return CourseLiveData::fromJson(json::requireObject(body, "data")); });
}

}  // namespace app
