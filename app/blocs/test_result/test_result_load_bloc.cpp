#include "app/blocs/test_result/test_result_load_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/models/number_text.h"
#include "app/models/test_result/test_result_response.h"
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
    emit(TabbedResultLoading{});
    try {
        auto result = std::make_shared<TabbedResult>();
        result->testId = event.testId;
        result->testSeriesId = event.testSeriesId;
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        result->topScorersEnabled = configuration && configuration->test.TOP_SCORERS_ENABLED == "1";
        const std::string userId = LocalRepo::getUserId();

        // Each query is built before its request: a braced list inside co_await trips the compiler.
        const NetworkHelper::Params testQuery{{"start", "-1"}, {"id", event.testId}, {"userid", userId}};
        const std::optional<nlohmann::ordered_json> test = co_await m_network.getTestTitleById(testQuery);
        if (!test) {
            emit(TabbedResultNoData{});
            co_return;
        }
        result->test = *test;
        // A test of the test maker has no papers on the server; its result needs the paper of
        // the attempt itself, which only the submission holds.
        const nlohmann::ordered_json* fromTestMaker = json::member(*test, "from_test_maker");
        if (fromTestMaker && fromTestMaker->is_boolean() && fromTestMaker->get<bool>()) {
            emit(TabbedResultNoData{});
            co_return;
        }

        const NetworkHelper::Params resultQuery{{"user_id", userId}, {"test_id", event.testId}};
        const TestResultResponseData data = co_await m_network.getTestResult(resultQuery);
        if (data.questions.empty() && data.questions2.empty()) {
            emit(TabbedResultNoData{});
            co_return;
        }
        const TestHelper::Rows questions =
            co_await m_network.getQuestionPaper(QString::fromStdString(data.questions));
        TestHelper::Rows translated;
        if (!data.questions2.empty())
            translated = co_await m_network.getQuestionPaper(QString::fromStdString(data.questions2));
        const TestAnswerPaper paper =
            co_await m_network.getTestAnswerUrl(QString::fromStdString(data.testAttempt.answerUrl));

        auto helper = std::make_shared<TestHelper>();
        helper->prepareTestData(json::textOrEmpty(*test, "partial_marking"), paper, questions, translated);
        if (result->testSeriesId.empty()) result->testSeriesId = paper.testSeriesId;

        const std::string solutionsUrl = json::textOrEmpty(*test, "test_questions_url");
        const std::string translatedUrl = json::textOrEmpty(*test, "test_questions_url_2");
        result->solutions = co_await m_network.getTestSolutions(QString::fromStdString(solutionsUrl));
        if (!translatedUrl.empty())
            result->translatedSolutions =
                co_await m_network.getTestSolutions(QString::fromStdString(translatedUrl));
        const NetworkHelper::Params rankQuery{{"test_id", event.testId},
                                              {"user_id", userId},
                                              {"marks", number_text::decimalText(helper->overview.score)},
                                              {"test_series_id", paper.testSeriesId}};
        result->rank = co_await m_network.getUserTestRank(rankQuery);
        if (result->topScorersEnabled) {
            const NetworkHelper::Params scorersQuery{{"test_id", event.testId}};
            result->topScorers = co_await m_network.getTopTestScorers(scorersQuery);
        }
        result->helper = std::move(helper);
        emit(TabbedResultLoaded{std::move(result)});
    } catch (...) {
        const QString text = platform::currentExceptionText();
        platform::reportError(QStringLiteral("TestResultLoadBloc"), text);
        emit(TabbedResultError{text});
    }
}

}  // namespace app
