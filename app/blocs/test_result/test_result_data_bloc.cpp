/*
 * Turns a request for one attempt's result into a finished TabbedResult or a failure. assemble
 * publishes the loading state, awaits assembleResult and then publishes the outcome, each state
 * stamped with the test id and ticket of the event. assembleResult is static and takes the network
 * as a parameter, so TestResultLoadBloc can run the same steps without this state machine. The
 * order of its requests matters: the score worked out from the papers goes into the rank query.
 */
#include "app/blocs/test_result/test_result_data_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/models/number_text.h"
#include "app/models/test_result/test_result_response.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/error_reporter.h"

namespace app {

namespace {

// A field that is missing or not a JSON boolean counts as false, so the text "true" takes the
// server path. The type is checked first because get<bool>() throws on another type.
bool resultDataFromTestMaker(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "from_test_maker");
    return value && value->is_boolean() && value->get<bool>();
}

}  // namespace

const std::string* testIdOf(const TestResultDataState& state) {
    return std::visit(
        [](const auto& s) -> const std::string* {
            // Chosen at compile time for each state type: one without a testId member falls to the
            // null branch and still compiles. The pointer leads into the state passed in and is
            // valid only as long as that state.
            if constexpr (requires { s.testId; })
                return &s.testId;
            else
                return nullptr;
        },
        state);
}

std::uint64_t ticketOf(const TestResultDataState& state) {
    return std::visit(
        [](const auto& s) -> std::uint64_t {
            // 0 is also the default ticket of an event, so only a non-zero ticket tells an answer
            // apart from the initial state.
            if constexpr (requires { s.ticket; })
                return s.ticket;
            else
                return 0;
        },
        state);
}

TestResultDataBloc::TestResultDataBloc(NetworkHelper& network)
    : Bloc(TestResultDataInitial{}), m_network(network) {
    // The lambda is not itself a coroutine. It passes the event on by value, so assemble keeps its
    // own copy across every co_await.
    on<GetTestResultDataEvent>(
        [this](const GetTestResultDataEvent& event, Emit emit) { return assemble(event, emit); });
}

std::shared_ptr<TestResultDataBloc> TestResultDataBloc::create(const QObject* from) {
    return std::make_shared<TestResultDataBloc>(*platform::BlocProvider::lookup<NetworkHelper>(from));
}

QCoro::Task<std::shared_ptr<const TabbedResult>> TestResultDataBloc::assembleResult(NetworkHelper& network,
                                                                                    ResultRequest request) {
    const std::string testId = request.testId;
    auto result = std::make_shared<TabbedResult>();
    result->test = request.test;
    result->testId = testId;
    result->testSeriesId = request.testSeriesId;
    // No stored configuration reads as every switch absent.
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    // Copied before the first request, so the switch cannot change while one result is being
    // assembled.
    const std::optional<std::string> topScorers =
        configuration ? configuration->test.TOP_SCORERS_ENABLED : std::nullopt;
    auto helper = std::make_shared<TestHelper>();

    if (resultDataFromTestMaker(request.test)) {
        // Nothing of a test-maker attempt is on the server but the paper the dialog holds.
        if (!request.answerPaper) throw std::runtime_error("no answer paper to build the result from");
        const TestHelper::Rows rows = TestHelper::getTestMakerQuestionsFromAnswerPaper(*request.answerPaper);
        // The empty last argument takes the place of the translated rows, which this branch does
        // not have.
        helper->prepareTestData(request.partialMarking, *request.answerPaper, rows, {});
        result->solutions = TestHelper::getTestMakerSolutionsFromAnswerPaper(*request.answerPaper);
        if (result->testSeriesId.empty()) result->testSeriesId = request.answerPaper->testSeriesId;
        result->helper = std::move(helper);
        // No request has been made on this path, so the rank, the top scorers and the translated
        // solutions stay as a new TabbedResult has them.
        co_return result;
    }

    const std::string userId = LocalRepo::getUserId();
    // Each query is built before its request: a braced list inside co_await trips the compiler.
    const NetworkHelper::Params resultQuery{{"user_id", userId}, {"test_id", testId}};
    const TestResultResponseData data = co_await network.getTestResult(resultQuery);
    // Null is the "no paper" answer, kept apart from an exception: assemble turns it into the
    // no-data state, not the error state.
    if (data.questions.empty() && data.questions2.empty()) co_return std::shared_ptr<const TabbedResult>();
    const TestHelper::Rows questions =
        co_await network.getQuestionPaper(QString::fromStdString(data.questions));
    TestHelper::Rows translated;
    if (!data.questions2.empty())
        translated = co_await network.getQuestionPaper(QString::fromStdString(data.questions2));
    // A paper the dialog already holds saves a request, and the attempt's answer link is then not
    // needed at all.
    std::shared_ptr<const TestAnswerPaper> paper = request.answerPaper;
    if (!paper) {
        // The one value of the attempt a result from a card cannot do without.
        if (data.testAttempt.answerUrl.empty()) throw std::runtime_error("the attempt has no answer paper");
        paper = std::make_shared<const TestAnswerPaper>(
            co_await network.getTestAnswerUrl(QString::fromStdString(data.testAttempt.answerUrl)));
    }

    // Must come before the rank query, which reads helper->overview.score.
    helper->prepareTestData(request.partialMarking, *paper, questions, translated);
    if (result->testSeriesId.empty()) result->testSeriesId = paper->testSeriesId;

    // The solution links come from the request, unlike the question links, which come from the
    // server's reply.
    result->solutions = co_await network.getTestSolutions(QString::fromStdString(request.questionsUrl));
    if (!request.translatedQuestionsUrl.empty())
        result->translatedSolutions =
            co_await network.getTestSolutions(QString::fromStdString(request.translatedQuestionsUrl));
    // The score goes as decimal text with a fraction, so 12 marks are sent as "12.0".
    const NetworkHelper::Params rankQuery{{"test_id", testId},
                                          {"user_id", userId},
                                          {"marks", number_text::decimalText(helper->overview.score)},
                                          {"test_series_id", paper->testSeriesId}};
    result->rank = co_await network.getUserTestRank(rankQuery);
    // Only the exact text "1" turns the top scorers on. An absent switch or "0" leaves them off
    // and saves the request.
    result->topScorersEnabled = topScorers == "1";
    if (result->topScorersEnabled) {
        const NetworkHelper::Params scorersQuery{{"test_id", testId}};
        result->topScorers = co_await network.getTopTestScorers(scorersQuery);
    }
    // Moved only now, because the rank query above still reads the score through this pointer.
    result->helper = std::move(helper);
    co_return result;
}

QCoro::Task<> TestResultDataBloc::assemble(GetTestResultDataEvent event, Emit emit) {
    // Both are copied out first: the request is moved away below, while the closing states still
    // need its test id.
    const std::string testId = event.request.testId;
    const std::uint64_t ticket = event.ticket;
    emit(TestResultDataLoading{testId, ticket});
    try {
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        const std::optional<std::string> newUi =
            configuration ? configuration->test.TEST_RESULT_NEW_UPDATED_UI : std::nullopt;
        // Only "0" selects the tabbed screen; an absent switch, "1" or other text gives the
        // one-page screen.
        const ResultScreenKind screen = newUi == "0" ? ResultScreenKind::tabbed : ResultScreenKind::onePage;
        std::shared_ptr<const TabbedResult> result =
            co_await assembleResult(m_network, std::move(event.request));
        if (!result)
            emit(TestResultDataNoData{testId, ticket});
        else
            emit(TestResultDataLoaded{testId, ticket, std::move(result), screen});
    } catch (...) {
        // The text has to be taken inside the handler, while the exception is still the current
        // one.
        const QString text = platform::currentExceptionText();
        platform::reportError(QStringLiteral("TestResultDataBloc"), text);
        emit(TestResultDataError{testId, ticket, text});
    }
}

}  // namespace app
