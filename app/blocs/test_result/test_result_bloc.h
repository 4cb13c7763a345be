#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/models/test_result/test_result_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadTestResult {
    std::string testId;
    bool operator==(const LoadTestResult&) const = default;
};
using TestResultEvent = std::variant<LoadTestResult>;

// Every state but the first names the test it answers.
struct TestResultInitial {
    bool operator==(const TestResultInitial&) const = default;
};
struct TestResultLoading {
    std::string testId;
    bool webViewInTest = false;
    bool operator==(const TestResultLoading&) const = default;
};
struct TestResultLoaded {
    std::string testId;
    std::shared_ptr<const TestResultModel> analysis;
    bool operator==(const TestResultLoaded&) const = default;
};
// The server has no analysis of the test.
struct NoTestResultDataLoaded {
    std::string testId;
    bool webViewInTest = false;
    bool operator==(const NoTestResultDataLoaded&) const = default;
};
struct TestResultError {
    std::string testId;
    QString error;
    bool operator==(const TestResultError&) const = default;
};
using TestResultState = std::variant<TestResultInitial, TestResultLoading, TestResultLoaded,
                                     NoTestResultDataLoaded, TestResultError>;

// The server's analysis of a test for the one-page result: the operation hands out the address
// of the analysis document (empty: no analysis), which is then fetched and read whole.
class TestResultBloc : public platform::Bloc<TestResultEvent, TestResultState> {
public:
    // `network` must outlive the state machine.
    explicit TestResultBloc(NetworkHelper& network);
    static std::shared_ptr<TestResultBloc> create(const QObject* from);

    // The analysis of {"test_id"}, or none when the server has none.
    static QCoro::Task<std::optional<TestResultModel>> getTestResultAnalysis(NetworkHelper& network,
                                                                             std::string testId);

private:
    QCoro::Task<> load(LoadTestResult event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
