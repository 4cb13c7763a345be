/*
 * Carries one submission from claiming the attempt to handling the server's answer. submit()
 * claims, checks compulsory questions, waits for the final paper, uploads the answer file unless
 * the test came from the test maker, and adds the end-attempt event. It returns at that point, and
 * the outcome arrives later through onAttemptState(), which ends the attempt or releases the
 * claim. m_running covers the coroutine's part and m_awaitingEnd the wait for the server.
 */
#include "app/blocs/test_run/test_submission.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

#include "app/api/network_helper.h"
#include "app/api/test_answer_file.h"
#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

namespace {

// Yields an empty text for a missing or null member, so a record without the key simply compares
// unequal in submit().
std::string titleText(const nlohmann::ordered_json& test, std::string_view key) {
    const nlohmann::ordered_json* value = json::member(test, key);
    return value && !value->is_null() ? json::textForm(*value) : std::string();
}

// Only a JSON true counts: a missing member, the string "true" and the number 1 all give false,
// because get<bool>() would throw on another type.
bool fromTestMaker(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "from_test_maker");
    return value && value->is_boolean() && value->get<bool>();
}

}  // namespace

std::shared_ptr<TestResultDataBloc> makeTestPassResultBloc(const QObject* from) {
    const std::shared_ptr<NetworkHelper> shared = platform::BlocProvider::lookup<NetworkHelper>(from);
    auto scoped = std::make_shared<NetworkHelper>(shared->on(ApiBase::testPass));
    // The machine holds its operations by reference: they go with the machine, never before it.
    return std::shared_ptr<TestResultDataBloc>(new TestResultDataBloc(*scoped),
                                               [scoped](TestResultDataBloc* bloc) { delete bloc; });
}

TestSubmission::TestSubmission(std::shared_ptr<NetworkHelper> network, std::shared_ptr<TestPaperBloc> papers,
                               std::shared_ptr<EndTestAttemptBloc> attempts, int recordWaitMs)
    : Cubit(TestSubmissionIdle{}),
      m_network(std::move(network)),
      m_papers(std::move(papers)),
      m_attempts(std::move(attempts)),
      m_recordWaitMs(recordWaitMs) {
    // The end-attempt machine comes from a provider and may serve others too, so onAttemptState()
    // has to sort out the states that answer this submission.
    m_attemptSubscription =
        m_attempts->listen([this](const EndTestAttemptState& state) { onAttemptState(state); });
}

// A suspended submit() holds only a weak reference to m_alive, which expires with the members, so
// its checks after a wait stop it before it touches them. The claim is released only when one of
// the two flags is set; a dialog that holds no claim must not free another dialog's.
TestSubmission::~TestSubmission() {
    *m_alive = false;
    // A dialog that goes mid-way gives the attempt back to the next one.
    if (m_running || m_awaitingEnd) m_papers->releaseSubmission();
}

std::unique_ptr<TestSubmission> TestSubmission::provided(const QObject* from) {
    return std::make_unique<TestSubmission>(platform::BlocProvider::lookup<NetworkHelper>(from),
                                            platform::BlocProvider::lookup<TestPaperBloc>(from),
                                            platform::BlocProvider::lookup<EndTestAttemptBloc>(from));
}

// Uses the stored request, so a time-out noted by setTimeOut() since the last call also skips the
// compulsory check.
QCoro::Task<bool> TestSubmission::retry() { return submit(m_request); }

QCoro::Task<bool> TestSubmission::submit(TestSubmissionRequest request) {
    // Tested before m_request is assigned, so a second call cannot swap the request under a
    // running submission.
    if (m_running || m_awaitingEnd) co_return true;
    const std::weak_ptr<bool> alive = m_alive;
    m_request = std::move(request);
    const std::shared_ptr<const TestAnswerPaper> shown = m_papers->currentPaper();
    // Without a built paper there is nothing to submit; this comes before the claim, so nothing
    // has to be released.
    if (!shown) co_return true;
    // The attempt, not this dialog, knows whether it is being or has been submitted.
    if (!m_papers->claimSubmission()) co_return true;

    if (!m_request.isTimeOut && titleText(m_request.testTitleData, "all_question_compulsary") == "1") {
        auto unanswered = TestHelper::unansweredQuestionsPerSection(*shown);
        if (!unanswered.empty()) {
            // Released before the states go out, so the attempt is free again by the time
            // listeners hear of the unanswered questions.
            m_papers->releaseSubmission();
            emit(TestSubmissionUnanswered{std::move(unanswered)});
            emit(TestSubmissionIdle{});
            co_return false;
        }
    }

    m_running = true;
    emit(TestSubmissionRunning{});
    const bool testMaker = fromTestMaker(m_request.testTitleData);
    try {
        std::shared_ptr<const TestAnswerPaper> paper = co_await markSubmittedAndRecord();
        if (alive.expired()) co_return true;
        if (!paper) paper = shown;
        QString link;
        if (!testMaker) {
            QString notice;
            // Keeps the upload's message instead of passing it on. If the upload then throws, this
            // text replaces the exception's own in TestSubmissionFailed.
            const BucketFileUploadHelper::FailureNotice keepNotice = [&notice](const QString& message) {
                notice = message;
            };
            try {
                NetworkHelper network = m_request.testPass ? m_network->on(ApiBase::testPass) : *m_network;
                link = co_await TestAnswerFile::createAndUploadJsonFile(
                    network, keepNotice, FlavorConfig::instance().alias, *paper, m_request.partialMarking,
                    TestPaperBloc::globalQuestionsList, TestPaperBloc::globalQuestionsListTranslated);
            } catch (...) {
                if (alive.expired()) co_return true;
                // The upload's own message where it gave one.
                if (!notice.isEmpty()) throw std::runtime_error(notice.toStdString());
                throw;
            }
            if (alive.expired()) co_return true;
            // An upload can finish without throwing and still give no link. The claim goes back
            // and the flow ends as abandoned, not as failed.
            if (link.isEmpty()) {
                m_running = false;
                m_papers->releaseSubmission();
                emit(TestSubmissionAbandoned{QString::fromUtf8(kNoAnswerLink)});
                co_return true;
            }
        }
        const double marks = TestHelper::calculateScore(*paper, m_request.partialMarking);
        // Kept so that TestSubmissionDone hands out the very paper that was scored and sent.
        m_submitted = paper;
        // Raised before the event is added, so an answer is not missed, and before m_running
        // falls, so isRunning() shows no gap.
        m_awaitingEnd = true;
        m_endStarted = false;
        m_running = false;
        if (!testMaker) {
            nlohmann::ordered_json body = EndTestAttemptRequestResource::build(*paper, link.toStdString(),
                                                                               marks, m_request.testSeriesId);
            m_attempts->add(LoadEndTestAttempt{std::move(body), m_request.testPass});
        } else {
            // No file was uploaded for a test-maker test, so the event carries the paper itself,
            // with the remaining time as text.
            m_attempts->add(LoadTestMakerEndTestAttempt{paper, std::to_string(paper->timeRemaining), marks});
        }
    } catch (...) {
        // With the dialog gone, its destructor has already released the claim, and there is no
        // state left to emit.
        if (alive.expired()) co_return true;
        m_running = false;
        m_papers->releaseSubmission();
        const QString message = platform::currentExceptionText();
        platform::reportError(QStringLiteral("TestSubmission"), message);
        emit(TestSubmissionFailed{message});
    }
    co_return true;
}

// Sleeps on `wake` until a fitting paper arrives or m_recordWaitMs has passed: with the default
// 2000, a paper written after 50 ms ends the wait at about 50 ms. After the wait only locals are
// used, so the dialog may be destroyed meanwhile.
QCoro::Task<std::shared_ptr<const TestAnswerPaper>> TestSubmission::markSubmittedAndRecord() {
    // The timer bar answers the submission mark with the seconds left; the paper that carries
    // them is the one to send.
    const std::shared_ptr<TestPaperBloc> papers = m_papers;
    QTimer wake;
    wake.setSingleShot(true);
    bool marked = false;
    const platform::Subscription recorded = papers->listen([&](const TestPaperState& state) {
        if (const auto* submission = std::get_if<TestPaperSubmission>(&state)) {
            marked = submission->submitted;
        } else if (const auto* loaded = std::get_if<TestPaperLoaded>(&state)) {
            // A paper with only a question's time changed comes from the stopwatch and does not
            // carry the clock's remaining seconds, so it must not end the wait.
            if (marked && !loaded->timeOnly) wake.start(0);
        }
    });
    papers->add(UpdateTestsubmissionEvent{true});
    wake.start(m_recordWaitMs);
    const auto waiting = qCoro(wake);
    co_await waiting.waitForTimeout();
    // Read afresh because every change makes a new paper; after a full wait this is whatever paper
    // is held then.
    co_return papers->currentPaper();
}

void TestSubmission::onAttemptState(const EndTestAttemptState& state) {
    if (!m_awaitingEnd) return;
    if (std::holds_alternative<EndTestAttemptLoading>(state)) {
        m_endStarted = true;
        return;
    }
    // A result heard before this request's loading state is left over from an earlier one. Without
    // this check, an old EndTestAttemptLoaded would end the new attempt unrecorded.
    if (!m_endStarted) return;
    // Cleared before anything is emitted, so later states of the machine are ignored and a new
    // submit() can start.
    m_awaitingEnd = false;
    if (const auto* loaded = std::get_if<EndTestAttemptLoaded>(&state)) {
        m_papers->endAttempt();
        // Only an attempt the server recorded counts as attempted; the list holds test-pass tests.
        if (m_request.testPass || m_network->scope() == ApiBase::testPass) {
            // Marks a copy, leaving the stored request as the screen gave it.
            nlohmann::ordered_json test = m_request.testTitleData;
            test["is_test_attempted"] = true;
            test["is_completed"] = true;
            test["test_series_id"] = m_request.testSeriesId;
            test["test_subject_id"] = m_request.testSubjectId;
            LocalRepo::addAttemptedTest(test);
        }
        emit(TestSubmissionDone{loaded->testAttempt, m_submitted});
    } else if (std::holds_alternative<EndTestAttemptError>(state)) {
        m_papers->releaseSubmission();
        emit(TestSubmissionRejected{});
    } else if (m_request.isTimeOut) {
        m_papers->releaseSubmission();
        // Not recorded and time is up: the student needs a way on.
        emit(TestSubmissionFailed{QString::fromUtf8(kNotRecorded)});
    } else {
        m_papers->releaseSubmission();
        // Not recorded: the dialog asks again.
        emit(TestSubmissionIdle{});
    }
}

}  // namespace app
