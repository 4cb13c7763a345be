// The operations of the featured classes and of the free-class section: exams, their subjects
// and topics, and their live and recorded classes.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/featured_class_response.h"
#include "app/models/free_course_live_upcoming_response.h"
#include "app/models/free_course_recorded_response.h"
#include "app/models/free_course_subject_response.h"
#include "app/models/free_course_topic_response.h"
#include "app/models/free_courses_response.h"

namespace app {
// Each method names an endpoint and a response type, and fetchData sends the request and yields
// the list held in the reply. The parameters are taken by value and moved on, so the methods
// neither read nor alter them, and required keys are not checked here. Failures are not caught at
// this level and reach whoever awaits the task.
QCoro::Task<std::vector<FeaturedClassData>> NetworkHelper::getFeaturedClasses(Params params) {
    return fetchData<FeaturedClassResponse>(ApiEndPoints::getFeaturedClasses, std::move(params));
}

QCoro::Task<std::vector<FreeCoursesExamData>> NetworkHelper::getFreeExam(Params params) {
    return fetchData<FreeCoursesResponse>(ApiEndPoints::getFreeExam, std::move(params));
}

QCoro::Task<std::vector<FreeCourseSubjectData>> NetworkHelper::getFreeCoursesSubject(Params params) {
    return fetchData<FreeCourseSubjectResponse>(ApiEndPoints::getFreeCoursesSubject, std::move(params));
}

QCoro::Task<std::vector<FreeCourseTopicData>> NetworkHelper::getFreeCoursesTopics(Params params) {
    return fetchData<FreeCourseTopicResponse>(ApiEndPoints::getFreeCoursesTopics, std::move(params));
}

// Shares FreeCourseLiveUpcomingResponse with getFreeCoursesLive; the endpoint alone tells the two
// requests apart, so a change to how that type reads a reply must suit both.
QCoro::Task<std::vector<FreeCourseLiveUpcomingData>> NetworkHelper::getFreeCoursesLiveUpcoming(
    Params params) {
    return fetchData<FreeCourseLiveUpcomingResponse>(ApiEndPoints::getFreeCoursesLiveUpcoming,
                                                     std::move(params));
}

QCoro::Task<std::vector<FreeCourseLiveUpcomingData>> NetworkHelper::getFreeCoursesLive(Params params) {
    return fetchData<FreeCourseLiveUpcomingResponse>(ApiEndPoints::getFreeCoursesLive, std::move(params));
}

// Recorded classes have their own element type, FreeCourseRecordedData, so they can't be put in
// one list with the live ones without conversion.
QCoro::Task<std::vector<FreeCourseRecordedData>> NetworkHelper::getFreeCoursesRecorded(Params params) {
    return fetchData<FreeCourseRecordedResponse>(ApiEndPoints::getFreeCoursesRecorded, std::move(params));
}

}  // namespace app
