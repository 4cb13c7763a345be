#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <variant>

#include "app/config/test_remote_config.h"
#include "app/models/test_title_response_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The tests of one series, or of one subject of it ("-1": the whole series).
struct TestTitleRequest {
    QString seriesId;
    QString subjectId;
    bool testPass = false;
    bool operator==(const TestTitleRequest&) const = default;
};

// "start" is always "-1": the whole list in one reply.
struct LoadTestTitle {
    QString start = QStringLiteral("-1");
    QString seriesId;
    QString subjectId = QStringLiteral("-1");
    // A series of a test pass: asked of the test-pass server, and its tests marked as such.
    bool testPass = false;
    bool operator==(const LoadTestTitle&) const = default;
};
using TestTitleEvent = std::variant<LoadTestTitle>;

// Every state but the first carries the request it answers: a screen draws only its own series.
struct TestTitleInitial {
    bool operator==(const TestTitleInitial&) const = default;
};
struct TestTitleLoading {
    TestTitleRequest request;
    bool operator==(const TestTitleLoading&) const = default;
};
// The reply, and the test block of the stored server configuration (empty without one). An empty
// reply is a loaded one with empty lists.
struct TestTitleLoaded {
    TestTitleRequest request;
    TestTitleResponseModel reply;
    TestRemoteConfig testConfig;
    bool operator==(const TestTitleLoaded&) const = default;
};
struct TestTitleError {
    TestTitleRequest request;
    QString message;
    bool operator==(const TestTitleError&) const = default;
};
using TestTitleState = std::variant<TestTitleInitial, TestTitleLoading, TestTitleLoaded, TestTitleError>;

// The tests of a series: one request per LoadTestTitle, handled concurrently. The root's instance
// serves every open tests screen (and the result pages' reload after a result was seen); a
// reply to a request that a newer one for the same series and subject has replaced is dropped.
class TestTitleBloc : public platform::Bloc<TestTitleEvent, TestTitleState> {
public:
    // `network` must outlive the state machine.
    explicit TestTitleBloc(NetworkHelper& network);

    static TestTitleRequest requestOf(const LoadTestTitle& event);

private:
    static QCoro::Task<> load(TestTitleBloc* self, LoadTestTitle event, Emit emit);

    NetworkHelper& m_network;
    // Per series and subject, the number of the latest request.
    std::map<std::pair<QString, QString>, std::uint64_t> m_latest;
};

}  // namespace app
