/*
 * Drives an OMR attempt from start to submission. Screen events carry a shared record, which is
 * changed in place, written to local storage and handed back inside the next state. Starting and
 * reattempting ask the server first and touch the record only after it agrees; answering works
 * locally and takes its times from the timer bloc. Submitting uploads the finished answers, counts
 * the marks against the key, reports both to the server and only then stores the attempt as
 * finished.
 */
#include "app/blocs/omr/omr_test_bloc.h"

#include <QDateTime>

#include "app/api/network_helper.h"
#include "app/api/test_answer_file.h"
#include "app/base/blank_text.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/models/test_omr/test_omr_solution_model.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// For use inside a catch block. A blank exception text is replaced, so a failure state never shows
// an empty message.
QString failureText() {
    const QString text = platform::currentExceptionText();
    return isBlank(text) ? QStringLiteral("Something went wrong. Please try again.") : text;
}

void storeOmr(const TestOmrModel& record) { LocalRepo::updateTestOmrModelById(record.toMap()); }

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

OmrTestBloc::OmrTestBloc(NetworkHelper& network, OmrTestTimerBloc& timer)
    : Bloc(OmrTestInitial{}), m_network(network), m_timer(timer) {
    on<LoadQuestion>([](const LoadQuestion& event, Emit emit) {
        emit(QuestionLoaded{event.record, event.index});
    });
    // Resuming and viewing a result both open at the first question and make no server call.
    on<ResumeTest>([](const ResumeTest& event, Emit emit) { emit(QuestionLoaded{event.record, 0}); });
    on<ViewResult>([](const ViewResult& event, Emit emit) { emit(QuestionLoaded{event.record, 0}); });
    on<StartTest>([this](const StartTest& event, Emit emit) { return startTest(event, emit); });
    on<ReattemptTest>([this](const ReattemptTest& event, Emit emit) { return reattemptTest(event, emit); });
    on<ViewTestSummary>([](const ViewTestSummary& event, Emit emit) {
        try {
            // With 30 questions and 12 attempted, the summary shows "12" and "18". If counting
            // throws, the error is only reported and the shown state stays.
            const auto attempted = static_cast<std::int64_t>(event.record->attemptedCount());
            emit(TestSummaryLoaded{event.record, event.index, std::to_string(attempted),
                                   std::to_string(event.record->questionCount() - attempted)});
        } catch (...) {
            platform::reportError(QStringLiteral("OmrTestBloc"), platform::currentExceptionText());
        }
    });
    on<AttemptQuestion>([this](const AttemptQuestion& event, Emit emit) {
        // The record changes in place and states compare it by pointer, so the question state
        // after an answer equals the one before it. This state between them keeps the two apart.
        emit(LoadingOmr{});
        try {
            // The time passed is the timer's running total for this question, over all visits
            // counted so far, not just the latest one.
            event.record->attemptQuestion(event.index, event.letter, m_timer.secondsOf(event.index));
            // The shown record keeps the remaining seconds it opened with; stored as it is, a
            // restart right after an answer would give that time back.
            const auto* ticking = std::get_if<TimeUpdated>(&m_timer.state());
            if (ticking && m_timer.isTiming())
                storeOmr(event.record->copyWith(std::to_string(ticking->remaining)));
            else
                storeOmr(*event.record);
        } catch (...) {
            platform::reportError(QStringLiteral("OmrTestBloc"), platform::currentExceptionText());
        }
        // Outside the try block, so the question comes back on screen even when recording or
        // storing the answer failed.
        emit(QuestionLoaded{event.record, event.index});
    });
    on<MoveToPreviousQuestion>([](const MoveToPreviousQuestion& event, Emit emit) {
        emit(LoadingOmr{});
        // Expects an index of at least 1: the type is unsigned, so there is no value below 0. The
        // bloc leaves the range of both moves to the sender.
        emit(QuestionLoaded{event.record, event.index - 1});
    });
    on<MoveToNextQuestion>([](const MoveToNextQuestion& event, Emit emit) {
        emit(LoadingOmr{});
        emit(QuestionLoaded{event.record, event.index + 1});
    });
    on<SubmitTest>([this](const SubmitTest& event, Emit emit) { return submitTest(event, emit); });
}

// Compares by position, up to the end of the shorter list. Answers A, blank, C, B against the key
// A, B, C, D give 2 marks: the blank and the wrong letter add nothing, and nothing is deducted.
std::int64_t OmrTestBloc::countMarks(const TestOmrModel& record,
                                     const std::optional<nlohmann::ordered_json>& key) {
    if (!key) return 0;
    const TestOmrSolutionModel solutions = TestOmrSolutionModel::fromJson(*key);
    if (!solutions.data) return 0;
    std::int64_t marks = 0;
    const auto& answers = *record.testAttempt;
    for (std::size_t i = 0; i < answers.size() && i < solutions.data->size(); ++i) {
        const auto& solution = (*solutions.data)[i].solution;
        // An unmarked question never counts, whatever the key holds.
        if (!answers[i].optionSelected.empty() && solution && answers[i].optionSelected == *solution) ++marks;
    }
    return marks;
}

// The event is taken by value so that it outlives the waits and can be handed back whole as the
// retry.
QCoro::Task<> OmrTestBloc::startTest(StartTest event, Emit emit) {
    // A retry that fails as the last try did must still reach the screen as a new failure.
    emit(LoadingOmr{});
    try {
        // The record's time is in minutes: "90" becomes 5400 seconds. Text that is not a number
        // gives 0. The timer bloc works out a whole test the same way, so the two must change
        // together.
        const std::int64_t seconds = QString::fromStdString(event.record->time).trimmed().toLongLong() * 60;
        const NetworkHelper::Params body{{"test_id", event.record->testSeriesId},
                                         {"user_id", LocalRepo::getUserId()},
                                         {"time_remaining", std::to_string(seconds)},
                                         {"answer", ""}};
        // The server is asked before anything local changes: a refused start throws here and
        // leaves the record and its stored copy as they were.
        co_await m_network.startOmrTest(body);
        event.record->initialize();
        // The key itself is fetched only at submission, so it is not on the device during the
        // attempt; the record keeps where to fetch it.
        if (!isBlank(event.keyLink)) event.record->solutionUrl = event.keyLink;
        // Stored after the key's address is set, so an attempt resumed from storage can still
        // fetch the key when it is submitted.
        storeOmr(*event.record);
        emit(QuestionLoaded{event.record, 0});
    } catch (...) {
        platform::reportError(QStringLiteral("OmrTestBloc"), platform::currentExceptionText());
        emit(OmrTestFailed{failureText(), event});
    }
}

// Follows the order of a start, server first and then the local reset, but sends no time and sets
// no key address.
QCoro::Task<> OmrTestBloc::reattemptTest(ReattemptTest event, Emit emit) {
    emit(LoadingOmr{});
    try {
        const NetworkHelper::Params body{{"test_id", event.record->testSeriesId},
                                         {"user_id", LocalRepo::getUserId()}};
        co_await m_network.reattemptOmrTest(body);
        event.record->initialize();
        storeOmr(*event.record);
        emit(QuestionLoaded{event.record, 0});
    } catch (...) {
        platform::reportError(QStringLiteral("OmrTestBloc"), platform::currentExceptionText());
        emit(OmrTestFailed{failureText(), event});
    }
}

QCoro::Task<> OmrTestBloc::submitTest(SubmitTest event, Emit emit) {
    emit(SubmittingTest{});
    // Refers into the event held by this coroutine, so it stays valid across the waits below.
    const TestOmrModel& record = *event.record;
    try {
        // The attempt stays unfinished on the device until the server has it: a failure on the
        // way leaves it resumable, with the remaining time of this moment.
        storeOmr(record);
        // Completion is applied to a separate copy, which is what gets uploaded. The original
        // stays unfinished for storage and for a retry.
        TestOmrModel finished = record;
        finished.completeTest();

        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        // Gives a path such as "alias/12/7/1700000000000/": test series, record, then the time in
        // milliseconds, which sets a later retry's upload apart from this one.
        const QString prefix = FlavorConfig::instance().alias + u'/' + q(record.testSeriesId) + u'/' +
                               q(record.id) + u'/' + QString::number(nowMs) + u'/';
        // The upload's own failure text reaches the student through OmrSubmitFailed.
        BucketFileUploadHelper::FailureNotice noNotice;
        const QString link =
            co_await TestAnswerFile::uploadJsonText(m_network, noNotice, finished.toJson(), prefix);

        std::optional<nlohmann::ordered_json> key;
        // A failed fetch of the key throws and ends the submission, so the server is not sent 0
        // marks merely because the key could not be reached.
        if (record.solutionUrl && !isBlank(*record.solutionUrl)) {
            const nlohmann::ordered_json list =
                co_await m_network.getOmrSolutionFromUrl(q(*record.solutionUrl));
            // The address yields the bare list; it is wrapped under "data" because countMarks
            // reads the key in that form.
            key = TestOmrSolutionModel::fromJson({{"data", list}}).toJson();
            LocalRepo::setOmrTestSolution(*key, record.id);
        } else {
            // Without an address, the key stored earlier for this record is used; if there is
            // none, the marks are 0.
            key = LocalRepo::getOmrTestSolution(record.id);
        }
        const NetworkHelper::Params body{{"id", record.id},
                                         {"time_remaining", record.timeRemaining},
                                         {"answer", link.toStdString()},
                                         {"marks", std::to_string(countMarks(record, key))}};
        // The order matters: a throw here skips the next line, so the stored attempt is still the
        // unfinished one.
        co_await m_network.endOmrTest(body);
        storeOmr(finished);
        // The finished copy is moved into the state, so it has to be stored before this line.
        emit(OmrTestSubmitted{std::make_shared<const TestOmrModel>(std::move(finished))});
    } catch (...) {
        platform::reportError(QStringLiteral("OmrTestBloc"), platform::currentExceptionText());
        emit(OmrSubmitFailed{failureText(), event});
    }
}

}  // namespace app
