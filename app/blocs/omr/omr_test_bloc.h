#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <variant>

#include <QString>

#include "app/models/test_omr/test_omr_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;
class OmrTestTimerBloc;

// The attempt record is the one instance the screen and both state machines share.
using OmrRecord = std::shared_ptr<TestOmrModel>;

struct LoadQuestion {
    std::size_t index = 0;
    OmrRecord record;
    bool operator==(const LoadQuestion&) const = default;
};
struct ResumeTest {
    OmrRecord record;
    bool operator==(const ResumeTest&) const = default;
};
struct StartTest {
    OmrRecord record;
    std::string keyLink;  // the answer key document, fetched when the attempt is submitted
    bool operator==(const StartTest&) const = default;
};
struct ViewResult {
    OmrRecord record;
    bool operator==(const ViewResult&) const = default;
};
struct ReattemptTest {
    OmrRecord record;
    bool operator==(const ReattemptTest&) const = default;
};
struct ViewTestSummary {
    OmrRecord record;
    std::size_t index = 0;
    bool operator==(const ViewTestSummary&) const = default;
};
struct AttemptQuestion {
    std::size_t index = 0;
    OmrRecord record;
    std::string letter;
    bool operator==(const AttemptQuestion&) const = default;
};
struct MoveToPreviousQuestion {
    std::size_t index = 0;
    OmrRecord record;
    bool operator==(const MoveToPreviousQuestion&) const = default;
};
struct MoveToNextQuestion {
    OmrRecord record;
    std::size_t index = 0;
    bool operator==(const MoveToNextQuestion&) const = default;
};
// `record` is the screen's copy carrying the remaining seconds of the moment.
struct SubmitTest {
    std::shared_ptr<const TestOmrModel> record;
    bool operator==(const SubmitTest&) const = default;
};
using OmrTestEvent =
    std::variant<LoadQuestion, ResumeTest, StartTest, ViewResult, ReattemptTest, ViewTestSummary,
                 AttemptQuestion, MoveToPreviousQuestion, MoveToNextQuestion, SubmitTest>;

struct OmrTestInitial {
    bool operator==(const OmrTestInitial&) const = default;
};
struct LoadingOmr {
    bool operator==(const LoadingOmr&) const = default;
};
struct QuestionLoaded {
    OmrRecord record;
    std::size_t index = 0;
    bool operator==(const QuestionLoaded&) const = default;
};
struct TestSummaryLoaded {
    OmrRecord record;
    std::size_t index = 0;
    std::string attempted;
    std::string unattempted;
    bool operator==(const TestSummaryLoaded&) const = default;
};
struct SubmittingTest {
    bool operator==(const SubmittingTest&) const = default;
};
// The server has the answers; the stored attempt is finished. The screen offers the result.
struct OmrTestSubmitted {
    std::shared_ptr<const TestOmrModel> record;
    bool operator==(const OmrTestSubmitted&) const = default;
};
// The submission did not reach the server. The stored attempt stays unfinished (it resumes on the
// next opening); `retry` sends the same submission again.
struct OmrSubmitFailed {
    QString message;
    SubmitTest retry;
    bool operator==(const OmrSubmitFailed&) const = default;
};
// A start, resume or reattempt failed: the screen shows the message with retry and back, and
// no countdown runs.
struct OmrTestFailed {
    QString message;
    OmrTestEvent retry;
    bool operator==(const OmrTestFailed&) const = default;
};
using OmrTestState = std::variant<OmrTestInitial, LoadingOmr, QuestionLoaded, TestSummaryLoaded,
                                  SubmittingTest, OmrTestSubmitted, OmrSubmitFailed, OmrTestFailed>;

// Runs one OMR attempt: starts it on the server, records the marked letters, moves between
// questions and the summary, and submits the answers as a file with the marks counted against
// the answer key.
class OmrTestBloc : public platform::Bloc<OmrTestEvent, OmrTestState> {
public:
    // `network` and `timer` must outlive the state machine.
    OmrTestBloc(NetworkHelper& network, OmrTestTimerBloc& timer);

    // The number of answers equal to the key's letter at the same position; 0 without a key.
    static std::int64_t countMarks(const TestOmrModel& record,
                                   const std::optional<nlohmann::ordered_json>& key);

private:
    QCoro::Task<> startTest(StartTest event, Emit emit);
    QCoro::Task<> reattemptTest(ReattemptTest event, Emit emit);
    QCoro::Task<> submitTest(SubmitTest event, Emit emit);

    NetworkHelper& m_network;
    OmrTestTimerBloc& m_timer;
};

}  // namespace app
