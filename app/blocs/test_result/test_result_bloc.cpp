/*
 * Loads the analysis of one test result in two steps: a first request returns the address of a
 * document, and a second fetches that document and parses it. The handler wraps this in states:
 * loading, then the result, no data, or the error text. An empty address is the one case that
 * counts as no data; an exception from either step ends in the error state.
 */
#include "app/blocs/test_result/test_result_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestResultBloc::TestResultBloc(NetworkHelper& network) : Bloc(TestResultInitial{}), m_network(network) {
    on<LoadTestResult>([this](const LoadTestResult& event, Emit emit) { return load(event, emit); });
}

std::shared_ptr<TestResultBloc> TestResultBloc::create(const QObject* from) {
    return std::make_shared<TestResultBloc>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

// Works only through its arguments, so `network` must stay alive until both requests have ended.
QCoro::Task<std::optional<TestResultModel>> TestResultBloc::getTestResultAnalysis(NetworkHelper& network,
                                                                                  std::string testId) {
    const NetworkHelper::Params query{{"test_id", testId}};
    const HttpAnswer located = co_await network.exchange(ApiEndPoints::getTestResultAnalysis, query);
    const nlohmann::ordered_json reply = located.body.value_or(nlohmann::ordered_json::object());
    const std::string address = json::requireText(json::requireObjectValue(reply, "analysis reply"), "data");
    if (address.empty()) co_return std::nullopt;
    // The address from the first reply is passed along with an empty set of parameters; the test
    // id is not sent again.
    const HttpAnswer document =
        co_await network.exchange(ApiEndPoints::testResultAnalysisDocument, NetworkHelper::Params::object(),
                                  {}, QString::fromStdString(address));
    // A reply without a body is handed to the parser as JSON null.
    co_return TestResultModel::fromJson(document.body.value_or(nlohmann::ordered_json()));
}

QCoro::Task<> TestResultBloc::load(LoadTestResult event, Emit emit) {
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    // Without a stored configuration this is false. It is read once, before the wait, so the
    // loading and no-data states of one request agree.
    const bool webViewInTest = configuration && configuration->basic.WEBVIEW_IN_TEST_IOS == "1";
    emit(TestResultLoading{event.testId, webViewInTest});
    try {
        const std::optional<TestResultModel> analysis =
            co_await getTestResultAnalysis(m_network, event.testId);
        if (!analysis)
            emit(NoTestResultDataLoaded{event.testId, webViewInTest});
        else
            emit(TestResultLoaded{event.testId, std::make_shared<const TestResultModel>(*analysis)});
    } catch (...) {
        // Read inside the handler, while the exception is still current; the report and the state
        // share the same text.
        const QString text = platform::currentExceptionText();
        platform::reportError(QStringLiteral("TestResultBloc"), text);
        emit(TestResultError{event.testId, text});
    }
}

}  // namespace app
