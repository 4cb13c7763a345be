/*
 * Ends a test attempt along two paths that share the same states. LoadEndTestAttempt sends a
 * prepared body and awaits the server's reply, while LoadTestMakerEndTestAttempt builds the
 * TestAttempt from the paper in hand without a request. EndTestAttemptRequestResource stands apart
 * from the state machine, though the local path borrows its marksText.
 */
#include "app/blocs/test_run/end_test_attempt_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/number_text.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::string EndTestAttemptRequestResource::marksText(double marks) { return number_text::decimalText(marks); }

std::optional<nlohmann::ordered_json> EndTestAttemptRequestResource::fetchAdditionalAttributes(
    std::string_view testSeriesId) {
    return LocalRepo::getPretestData(testSeriesId);
}

nlohmann::ordered_json EndTestAttemptRequestResource::build(const TestAnswerPaper& paper,
                                                            const std::string& answerLink, double marks,
                                                            std::string_view testSeriesId) {
    // ordered_json keeps insertion order, so the keys are written out in the order given here.
    nlohmann::ordered_json body{
        {"id", paper.id}, {"answer", answerLink}, {"time_remaining", paper.timeRemaining}, {"marks", marks}};
    // With nothing stored the key is left out altogether, not sent as null.
    if (auto attributes = fetchAdditionalAttributes(testSeriesId))
        body["additional_attributes"] = *attributes;
    return body;
}

EndTestAttemptBloc::EndTestAttemptBloc(NetworkHelper& network)
    : Bloc(EndTestAttemptInitial{}), m_network(network) {
    on<LoadEndTestAttempt>(
        [this](const LoadEndTestAttempt& event, Emit emit) { return loadEndTestAttempt(event, emit); });
    on<LoadTestMakerEndTestAttempt>([](const LoadTestMakerEndTestAttempt& event, Emit emit) {
        emit(EndTestAttemptLoading{});
        try {
            // The sender must set answerPaper, as it is read here without a check.
            const TestAnswerPaper& paper = *event.answerPaper;
            const QDateTime now = QDateTime::currentDateTime();
            // The values are matched to the fields by position, and many neighbours are strings,
            // so a swapped pair would still compile. The whole paper travels inside the attempt as
            // JSON text; dump() throws on invalid UTF-8, which ends in the error state.
            TestAttempt attempt{paper.id,
                                paper.testSeriesId,
                                "",
                                paper.completed ? "true" : "false",
                                "true",
                                paper.toJson().dump(),
                                "",
                                event.timeRemaining,
                                EndTestAttemptRequestResource::marksText(event.marks),
                                now,
                                now};
            emit(EndTestAttemptLoaded{std::move(attempt)});
        } catch (...) {
            platform::reportError(QStringLiteral("EndTestAttemptBloc"), platform::currentExceptionText());
            emit(EndTestAttemptError{});
        }
    });
}

QCoro::Task<> EndTestAttemptBloc::loadEndTestAttempt(LoadEndTestAttempt event, Emit emit) {
    emit(EndTestAttemptLoading{});
    try {
        // The chosen helper is a local of the coroutine, so it lives until the reply has arrived.
        NetworkHelper network = event.testPass ? m_network.on(ApiBase::testPass) : m_network;
        TestAttempt attempt =
            co_await network.getEndTestAttemptResponse(std::move(event.endTestAttemptRequest));
        // A reply without an id is neither success nor failure: nothing is reported and the state
        // goes from loading back to initial.
        if (attempt.id.empty()) {
            // Not recorded: the dialog asks again.
            emit(EndTestAttemptInitial{});
            co_return;
        }
        emit(EndTestAttemptLoaded{std::move(attempt)});
    } catch (...) {
        // The error state carries no text, so the cause goes to the reporter alone.
        platform::reportError(QStringLiteral("EndTestAttemptBloc"), platform::currentExceptionText());
        emit(EndTestAttemptError{});
    }
}

}  // namespace app
