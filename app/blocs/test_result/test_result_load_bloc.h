#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <variant>

#include "app/models/test_result/tabbed_result.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadTabbedResult {
    std::string testId;
    std::string testSeriesId;
    bool operator==(const LoadTabbedResult&) const = default;
};
using TestResultLoadEvent = std::variant<LoadTabbedResult>;

struct TabbedResultLoading {
    bool operator==(const TabbedResultLoading&) const = default;
};
struct TabbedResultLoaded {
    std::shared_ptr<const TabbedResult> result;
    bool operator==(const TabbedResultLoaded&) const = default;
};
// The server has no paper for the attempt.
struct TabbedResultNoData {
    bool operator==(const TabbedResultNoData&) const = default;
};
struct TabbedResultError {
    QString error;
    bool operator==(const TabbedResultError&) const = default;
};
using TestResultLoadState =
    std::variant<TabbedResultLoading, TabbedResultLoaded, TabbedResultNoData, TabbedResultError>;

// Assembles the tabbed result of one test from its id, for the screen that owns it: the test
// record, the attempt and its papers, the statistics, the solutions, the rank and (when the
// configuration enables them) the top scorers, one request after another. Any failure, including
// a reply that does not read or a paper that does not score, fails the whole result: the screen
// never shows a half-filled overview.
class TestResultLoadBloc : public platform::Bloc<TestResultLoadEvent, TestResultLoadState> {
public:
    // `network` must outlive the state machine.
    explicit TestResultLoadBloc(NetworkHelper& network);
    // With the app's network operations, as found from `from`.
    static std::shared_ptr<TestResultLoadBloc> create(const QObject* from);

private:
    QCoro::Task<> load(LoadTabbedResult event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
