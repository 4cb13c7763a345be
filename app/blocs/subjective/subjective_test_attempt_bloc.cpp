/*
 * Fetches the student's attempt at a subjective test and publishes it as loaded, as no data or as
 * an error. A reattempt skips the network and publishes the response it was given again, with the
 * reattempt flag set.
 */
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

SubjectiveTestAttemptBloc::SubjectiveTestAttemptBloc(NetworkHelper& network)
    : Bloc(SubjectiveTestAttemptsInitial{}), m_network(network) {
    on<LoadSubjectiveTestAttemptEvent>(
        [this](const LoadSubjectiveTestAttemptEvent& event, Emit emit) { return load(event, emit); });
    on<ReattemptSubjectiveTestEvent>([](const ReattemptSubjectiveTestEvent& event, Emit emit) {
        emit(SubjectiveTestAttemptLoading{});
        emit(SubjectiveTestAttemptLoaded{event.response, true});
    });
}

QCoro::Task<> SubjectiveTestAttemptBloc::load(LoadSubjectiveTestAttemptEvent event, Emit emit) {
    emit(SubjectiveTestAttemptLoading{});
    try {
        const NetworkHelper::Params query{{"userid", LocalRepo::getUserId()}, {"test_id", event.testId}};
        const std::optional<SubjectiveTestAttemptResponse> response =
            co_await m_network.getSubjectiveTestAttempt(query);
        // A missing reply and a reply without a result both mean there is no attempt. The first
        // test guards the second, which reads through the optional.
        if (!response || !response->result) {
            emit(SubjectiveTestAttemptNoData{});
            co_return;
        }
        emit(SubjectiveTestAttemptLoaded{*response, false});
    } catch (...) {
        // The log gets the exception's own text, while the state carries the sentence meant for
        // the student.
        platform::reportError(QStringLiteral("SubjectiveTestAttemptBloc"), platform::currentExceptionText());
        emit(SubjectiveTestAttemptError{NetworkFailure::currentSentence(), event.testId});
    }
}

}  // namespace app
