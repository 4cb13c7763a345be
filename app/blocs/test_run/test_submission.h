#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/models/test_paper/test_helper.h"
#include "platform/bloc/cubit.h"
#include "platform/bloc/subscription.h"

namespace app {

class NetworkHelper;
class TestPaperBloc;
class TestResultDataBloc;

// The result machine of a test-pass test: it assembles the result on the test-pass server, over
// the API operations the providers above `from` hold, which it keeps alive.
std::shared_ptr<TestResultDataBloc> makeTestPassResultBloc(const QObject* from);

// What one submission of an objective test needs of the screen that asks for it.
struct TestSubmissionRequest {
    nlohmann::ordered_json testTitleData;  // the test record
    std::string testSeriesId;
    std::string testSubjectId;
    std::string partialMarking;
    bool isTimeOut = false;  // time is up: no compulsory check, nothing asked
    // A test of a test pass: its requests go to the test-pass server, and once recorded it joins
    // the student's list of attempted test-pass tests.
    bool testPass = false;
    bool operator==(const TestSubmissionRequest&) const = default;
};

struct TestSubmissionIdle {
    bool operator==(const TestSubmissionIdle&) const = default;
};
// Compulsory questions are left: the sheet lists them and nothing was submitted.
struct TestSubmissionUnanswered {
    std::vector<TestHelper::UnansweredSection> sections;
    bool operator==(const TestSubmissionUnanswered&) const = default;
};
struct TestSubmissionRunning {
    bool operator==(const TestSubmissionRunning&) const = default;
};
// The submission stopped before the server recorded it; the student may retry or leave.
struct TestSubmissionFailed {
    QString message;
    bool operator==(const TestSubmissionFailed&) const = default;
};
// The upload gave no link: the dialog closes with the message.
struct TestSubmissionAbandoned {
    QString message;
    bool operator==(const TestSubmissionAbandoned&) const = default;
};
// The end-attempt request failed: the dialog closes with "Some Error Occurred!".
struct TestSubmissionRejected {
    bool operator==(const TestSubmissionRejected&) const = default;
};
// The attempt is recorded (and the test stored as attempted where that applies).
struct TestSubmissionDone {
    TestAttempt testAttempt;
    std::shared_ptr<const TestAnswerPaper> paper;  // the paper as submitted
    bool operator==(const TestSubmissionDone&) const = default;
};

using TestSubmissionState =
    std::variant<TestSubmissionIdle, TestSubmissionUnanswered, TestSubmissionRunning, TestSubmissionFailed,
                 TestSubmissionAbandoned, TestSubmissionRejected, TestSubmissionDone>;

// One submission of an objective test: the compulsory check, marking the paper submitted, the
// answer file's upload, the score and the end-attempt request, and after the server's answer the
// local list of attempted tests. A submission dialog owns one; the attempt itself (the test
// paper's state machine) lets one run at a time and none once the server has recorded it.
class TestSubmission : public platform::Cubit<TestSubmissionState> {
public:
    // The texts the flow shows.
    static constexpr const char* kNoAnswerLink = "Some unexpected error occurred!";
    static constexpr const char* kNotRecorded = "Your test could not be submitted. Please try again.";

    // `recordWaitMs` bounds the wait for the timer bar to write the seconds left into the paper;
    // without a bar the paper is taken as it is.
    TestSubmission(std::shared_ptr<NetworkHelper> network, std::shared_ptr<TestPaperBloc> papers,
                   std::shared_ptr<EndTestAttemptBloc> attempts, int recordWaitMs = 2000);
    // One over the state machines and API operations the providers above `from` hold.
    static std::unique_ptr<TestSubmission> provided(const QObject* from);
    ~TestSubmission() override;

    // false: stopped for unanswered compulsory questions; true otherwise (also when the flow
    // failed later, which its state tells). A call while this or another dialog's submission
    // runs, or once the attempt is recorded, does nothing and yields true.
    QCoro::Task<bool> submit(TestSubmissionRequest request);
    // Submits again what the last call asked.
    QCoro::Task<bool> retry();
    bool isRunning() const { return m_running || m_awaitingEnd; }
    // Time ran out while this submission's dialog was open: no question is asked again.
    void setTimeOut() { m_request.isTimeOut = true; }

private:
    QCoro::Task<std::shared_ptr<const TestAnswerPaper>> markSubmittedAndRecord();
    void onAttemptState(const EndTestAttemptState& state);

    std::shared_ptr<NetworkHelper> m_network;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<EndTestAttemptBloc> m_attempts;
    int m_recordWaitMs;
    TestSubmissionRequest m_request;
    std::shared_ptr<const TestAnswerPaper> m_submitted;
    platform::Subscription m_attemptSubscription;
    bool m_running = false;
    bool m_awaitingEnd = false;
    bool m_endStarted = false;  // the end-attempt state machine has left its previous state
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace app
