/*
 * Builds a tabbed result from little more than a test id. It looks up the test record, makes a
 * ResultRequest from it and leaves the rest to TestResultDataBloc::assembleResult. The no-data
 * state has three sources: no record, a test-maker test and a null result; an exception ends in
 * the error state instead.
 */
#include "app/blocs/test_result/test_result_load_bloc.h"

#include "app/api/network_helper.h"
#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestResultLoadBloc::TestResultLoadBloc(NetworkHelper& network)
    : Bloc(TabbedResultLoading{}), m_network(network) {
    on<LoadTabbedResult>([this](const LoadTabbedResult& event, Emit emit) { return load(event, emit); });
}

std::shared_ptr<TestResultLoadBloc> TestResultLoadBloc::create(const QObject* from) {
    return std::make_shared<TestResultLoadBloc>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

QCoro::Task<> TestResultLoadBloc::load(LoadTabbedResult event, Emit emit) {
    // The state machine also starts in this state, so the emit matters when a load follows an
    // earlier outcome.
    emit(TabbedResultLoading{});
    try {
        const std::string userId = LocalRepo::getUserId();

        // Each query is built before its request: a braced list inside co_await trips the compiler.
        const NetworkHelper::Params testQuery{{"start", "-1"}, {"id", event.testId}, {"userid", userId}};
        const std::optional<nlohmann::ordered_json> test = co_await m_network.getTestTitleById(testQuery);
        if (!test) {
            emit(TabbedResultNoData{});
            co_return;
        }
        // A test of the test maker has no papers on the server; its result needs the paper of
        // the attempt itself, which only the submission holds.
        const nlohmann::ordered_json* fromTestMaker = json::member(*test, "from_test_maker");
        // Without this stop assembleResult would throw for want of an answer paper, and the screen
        // would show an error instead of no data.
        if (fromTestMaker && fromTestMaker->is_boolean() && fromTestMaker->get<bool>()) {
            emit(TabbedResultNoData{});
            co_return;
        }

        // The null answerPaper makes assembleResult fetch the paper through the attempt's answer
        // link. An empty translatedQuestionsUrl makes it skip the translated solutions. The
        // initialisers must keep the order in which ResultRequest declares its fields.
        ResultRequest request{.testId = event.testId,
                              .test = *test,
                              .answerPaper = nullptr,
                              .partialMarking = json::textOrEmpty(*test, "partial_marking"),
                              .questionsUrl = json::textOrEmpty(*test, "test_questions_url"),
                              .translatedQuestionsUrl = json::textOrEmpty(*test, "test_questions_url_2"),
                              .testSeriesId = event.testSeriesId};
        std::shared_ptr<const TabbedResult> result =
            co_await TestResultDataBloc::assembleResult(m_network, std::move(request));
        if (!result) {
            emit(TabbedResultNoData{});
            co_return;
        }
        emit(TabbedResultLoaded{std::move(result)});
    } catch (...) {
        const QString text = platform::currentExceptionText();
        platform::reportError(QStringLiteral("TestResultLoadBloc"), text);
        emit(TabbedResultError{text});
    }
}

}  // namespace app
