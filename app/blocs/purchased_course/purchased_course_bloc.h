#pragma once

#include "app/blocs/purchased_course/purchased_course_event.h"
#include "app/blocs/purchased_course/purchased_course_state.h"
#include "platform/bloc/bloc.h"

#include <memory>
#include <vector>

namespace app {

class NetworkHelper;

// The content of a classic course: subjects, topics, recorded items, live lists, test series,
// quizzes, time table. Each load emits its loading state (where it has one), then its loaded,
// empty or error state; loads are not queued, so the last reply decides. The subjects, topics
// and recorded screens own one each; the root's instance serves the tests tab and the live lists.
class PurchasedCourseBloc : public platform::Bloc<PurchasedCourseEvent, PurchasedCourseState> {
public:
    // `network` must outlive the state machine.
    explicit PurchasedCourseBloc(NetworkHelper& network);

    // A screen's own machine on a new helper over `client`'s transport; the helper lives as long
    // as the machine (a handler in flight included).
    static std::shared_ptr<PurchasedCourseBloc> forScreen(const NetworkHelper& client);
    // The concepts of a topic, which the topic card fetches itself (no state of this machine), on
    // a new helper over `client`'s transport.
    static QCoro::Task<std::vector<CourseConceptData>> fetchConcepts(std::shared_ptr<NetworkHelper> client,
                                                                     QString courseId, QString subjectId,
                                                                     QString topicId);

    // The error text of LoadCourseConcepts.
    static constexpr const char* kConceptsFromTopic = "Concepts are loaded with their topic";

private:
    static QCoro::Task<> subjects(NetworkHelper* network, LoadCourseSubjects event, Emit emit);
    static QCoro::Task<> topics(NetworkHelper* network, LoadCourseTopics event, Emit emit);
    static QCoro::Task<> recorded(NetworkHelper* network, LoadCourseRecorded event, Emit emit);
    static QCoro::Task<> liveUpcoming(NetworkHelper* network, LoadCourseLiveUpcoming event, Emit emit);
    static QCoro::Task<> timeTable(NetworkHelper* network, LoadCourseTimeTable event, Emit emit);
    static QCoro::Task<> testSeries(NetworkHelper* network, LoadCourseTestSeries event, Emit emit);
    static QCoro::Task<> quiz(NetworkHelper* network, LoadCourseQuiz event, Emit emit);
    static QCoro::Task<> recordedUpcoming(NetworkHelper* network, LoadCourseRecordedUpcoming event,
                                          Emit emit);
    static QCoro::Task<> previousLive(NetworkHelper* network, LoadCoursePreviousLive event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
