/*
 * Turns a request for a test's instructions page into a loading state followed by one of three
 * answers: the page, no data, or a sentence for the failure.
 */
#include "app/blocs/test_launch/test_terms_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/base/blank_text.h"
#include "app/models/test_term.h"

namespace app {

TestTermsBloc::TestTermsBloc(NetworkHelper& network) : Bloc(TestTermsInitial{}), m_network(network) {
    on<LoadTestTerms>([this](const LoadTestTerms& event, Emit emit) { return loadTestTerms(event, emit); });
}

QCoro::Task<> TestTermsBloc::loadTestTerms(LoadTestTerms event, Emit emit) {
    emit(TestTermsLoading{event.testTitleId});
    try {
        const NetworkHelper::Params query{{"testtitleid", event.testTitleId}};
        // Held by value in the coroutine, so the helper chosen here lasts until the reply arrives.
        NetworkHelper network = event.testPass ? m_network.on(ApiBase::testPass) : m_network;
        const TestTerm terms = co_await network.getTestTerms(query);
        // A reply with a blank address is an answer of its own, not a failure.
        if (isBlank(terms.data.termsUrl)) {
            emit(TestTermsNoData{event.testTitleId});
            co_return;
        }
        emit(TestTermsLoaded{event.testTitleId, terms.data});
    } catch (...) {
        emit(TestTermsError{event.testTitleId, NetworkFailure::currentSentence()});
    }
}

}  // namespace app
