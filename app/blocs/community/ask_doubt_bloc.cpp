/*
 * Turns a picture's address into the solved questions matching it: one event starts one request, a
 * loading state goes out first, and the reply ends in a loaded, no-data or error state.
 */
#include "app/blocs/community/ask_doubt_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

AskDoubtBloc::AskDoubtBloc(NetworkHelper& network) : Bloc(AskDoubtInitial{}), m_network(network) {
    on<LoadApi>([this](const LoadApi& event, Emit emit) { return ask(&m_network, event, emit); });
}

QCoro::Task<> AskDoubtBloc::ask(NetworkHelper* network, LoadApi event, Emit emit) {
    emit(AskDoubtLoading{});
    try {
        nlohmann::ordered_json fields{{"image_url", event.imageUrl.toStdString()}};
        DoubtnutQuestionData question = co_await network->postDoubt(std::move(fields));
        // The list of matches may be absent as well as empty; both count as no match, and absence
        // is tested first because the second test dereferences it.
        if (!question.matchedQuestions || question.matchedQuestions->empty()) {
            emit(AskDoubtNoData{});
            co_return;
        }
        emit(AskDoubtLoaded{std::move(question)});
    } catch (...) {
        emit(AskDoubtError{platform::currentExceptionText()});
    }
}

}  // namespace app
