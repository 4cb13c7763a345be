#pragma once

#include <variant>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/models/test_pass_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The stored test pass.
struct LoadTestPassPurchase {
    bool operator==(const LoadTestPassPurchase&) const = default;
};
// The test pass asked of the server again.
struct ReloadTestPassPurchase {
    bool operator==(const ReloadTestPassPurchase&) const = default;
};
using TestPassPurchaseEvent = std::variant<LoadTestPassPurchase, ReloadTestPassPurchase>;

struct TestPassInitial {
    bool operator==(const TestPassInitial&) const = default;
};
struct TestPassLoading {
    bool operator==(const TestPassLoading&) const = default;
};
struct TestPassPurchaseLoaded {
    TestPassData testPass;
    bool operator==(const TestPassPurchaseLoaded&) const = default;
};
struct TestPassNoData {
    bool operator==(const TestPassNoData&) const = default;
};
struct TestPassError {
    QString message;
    bool operator==(const TestPassError&) const = default;
};
using TestPassPurchaseState =
    std::variant<TestPassInitial, TestPassLoading, TestPassPurchaseLoaded, TestPassNoData, TestPassError>;

// The institute's test pass as an offer: the stored record, or the server's on a reload. Both need
// the server configuration's test-pass block.
class TestPassPurchaseBloc : public platform::Bloc<TestPassPurchaseEvent, TestPassPurchaseState> {
public:
    // `network` must outlive the state machine.
    explicit TestPassPurchaseBloc(NetworkHelper& network);

private:
    static void load(Emit emit);
    static QCoro::Task<> reload(TestPassPurchaseBloc* self, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
