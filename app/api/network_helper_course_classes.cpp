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

// The "data" member of a reply read whole by its record.
template <typename Reply>
auto replyData(const Json& body) {
    return Reply::fromJson(body).data;
}

}  // namespace

QCoro::Task<std::vector<CourseSubjectData>> NetworkHelper::getCourseSubjects(Params params) {
    return fetch(ApiEndPoints::getCourseSubjects, std::move(params), &replyData<CourseSubjectResponse>);
}

QCoro::Task<std::vector<CourseTopicData>> NetworkHelper::getCourseTopics(Params params) {
    return fetch(ApiEndPoints::getCourseTopics, std::move(params), &replyData<CourseTopicResponse>);
}

QCoro::Task<std::vector<CourseConceptData>> NetworkHelper::getCourseConcepts(Params params) {
    return fetch(ApiEndPoints::getCourseConcepts, std::move(params), &replyData<CourseConceptResponse>);
}

QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getCourseRecorded(Params params) {
    return fetch(ApiEndPoints::getCourseRecorded, std::move(params), &replyData<CourseRecordResponse>);
}

QCoro::Task<CourseLiveUpcomingData> NetworkHelper::getCourseLiveUpcoming(Params params) {
    return fetch(ApiEndPoints::getCourseLiveUpcoming, std::move(params),
                 &replyData<CourseLiveUpcomingResponse>);
}

QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getPreviousLiveClasses(Params params) {
    return fetch(ApiEndPoints::getPreviousLiveClasses, std::move(params), &replyData<CourseRecordResponse>);
}

QCoro::Task<CourseRecordedUpcomingData> NetworkHelper::getCourseRecordedUpcoming(Params params) {
    return fetch(ApiEndPoints::getCourseRecordedUpcoming, std::move(params),
                 &replyData<CourseRecordedUpcomingResponse>);
}

QCoro::Task<std::vector<CourseTimeTableData>> NetworkHelper::getCourseTimeTable(Params params) {
    return fetch(ApiEndPoints::getCourseTimeTable, std::move(params), &replyData<CourseTimeTableResponse>);
}

QCoro::Task<std::vector<CourseLiveData>> NetworkHelper::getVideoTimetable(Params params) {
    return fetch(ApiEndPoints::getVideoTimetable, std::move(params), &replyData<VideoTimetableResponse>);
}

QCoro::Task<std::vector<TestSeriesData>> NetworkHelper::getCourseTestSeries(Params params) {
    return fetch(ApiEndPoints::getCourseTestSeries, std::move(params), &replyData<TestSeriesResponseModel>);
}

QCoro::Task<std::vector<QuizTitlesData>> NetworkHelper::getCourseQuiz(Params params) {
    return fetch(ApiEndPoints::getCourseQuiz, std::move(params), &replyData<QuizTitlesResponse>);
}

QCoro::Task<CourseLiveData> NetworkHelper::getLiveVideoDetails(Params params) {
    return fetch(
        ApiEndPoints::getLiveVideoDetails, std::move(params),
        +[](const Json& body) { return CourseLiveData::fromJson(json::requireObject(body, "data")); });
}

}  // namespace app
