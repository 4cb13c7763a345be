#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_result/tabbed_result.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// What the result dialog knows of the attempt whose result it shows.
struct ResultRequest {
    std::string testId;
    nlohmann::ordered_json test;                         // the test record (TestTitleData), as sent
    std::shared_ptr<const TestAnswerPaper> answerPaper;  // the paper just submitted, or none
    std::string partialMarking;
    std::string questionsUrl;            // solutions of the paper
    std::string translatedQuestionsUrl;  // solutions of the translated paper; may be empty
    std::string testSeriesId;
    bool operator==(const ResultRequest&) const = default;
};

// The result screen the configuration chooses.
enum class ResultScreenKind { onePage, tabbed };

// `ticket` tells the answers of one request apart from those of another for the same test.
struct GetTestResultDataEvent {
    ResultRequest request;
    std::uint64_t ticket = 0;
    bool operator==(const GetTestResultDataEvent&) const = default;
};
using TestResultDataEvent = std::variant<GetTestResultDataEvent>;

struct TestResultDataInitial {
    bool operator==(const TestResultDataInitial&) const = default;
};
struct TestResultDataLoading {
    std::string testId;
    std::uint64_t ticket = 0;
    bool operator==(const TestResultDataLoading&) const = default;
};
// The whole result, and the screen that shows it.
struct TestResultDataLoaded {
    std::string testId;
    std::uint64_t ticket = 0;
    std::shared_ptr<const TabbedResult> result;
    ResultScreenKind screen = ResultScreenKind::onePage;
    bool operator==(const TestResultDataLoaded&) const = default;
};
// The server has no paper for the attempt.
struct TestResultDataNoData {
    std::string testId;
    std::uint64_t ticket = 0;
    bool operator==(const TestResultDataNoData&) const = default;
};
struct TestResultDataError {
    std::string testId;
    std::uint64_t ticket = 0;
    QString error;
    bool operator==(const TestResultDataError&) const = default;
};
using TestResultDataState = std::variant<TestResultDataInitial, TestResultDataLoading, TestResultDataLoaded,
                                         TestResultDataNoData, TestResultDataError>;

// The test and ticket a state answers; none for the initial state.
const std::string* testIdOf(const TestResultDataState& state);
std::uint64_t ticketOf(const TestResultDataState& state);

// Fetches and assembles the result of one attempt for the result dialog, one request after
// another: the attempt and the links of its papers, the question papers, the answer paper
// (unless the dialog holds the one just submitted), the statistics, the solutions, the rank and,
// when the configuration enables them, the top scorers. A test-maker attempt is rebuilt from its
// answer paper alone. Any failure — a request, a reply or paper that does not read, a rebuild —
// ends in the error state; nothing half-assembled is ever offered. Without a stored
// configuration the switches read as absent: the one-page analysis, no top scorers.
class TestResultDataBloc : public platform::Bloc<TestResultDataEvent, TestResultDataState> {
public:
    // `network` must outlive the state machine.
    explicit TestResultDataBloc(NetworkHelper& network);
    static std::shared_ptr<TestResultDataBloc> create(const QObject* from);

    // The whole result of `request`, or none when the server has no paper for the attempt. The
    // configuration's top-scorer switch is read here. Throws on any failure.
    static QCoro::Task<std::shared_ptr<const TabbedResult>> assembleResult(NetworkHelper& network,
                                                                           ResultRequest request);

private:
    QCoro::Task<> assemble(GetTestResultDataEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app

// The assembled result travels to its screen as an argument "result".
Q_DECLARE_METATYPE(std::shared_ptr<const app::TabbedResult>)
