/*
 * Answers each of its two events with a loading state, followed by the pass, a no-data state or an
 * error. The stored path runs through without suspending, while the reload awaits the server. Both
 * check the configuration first and share one step that turns an optional record into a state.
 */
#include "app/blocs/payment/test_pass_purchase_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

namespace test_pass_purchase {

// The configuration's test-pass block must be there before a pass is offered.
void requireConfiguration() {
    if (!LocalRepo::getConfiguration())
        throw std::runtime_error("The institute's settings are not loaded yet");
}

// The pass read, or none.
void emitPass(platform::Emitter<TestPassPurchaseState>& emit,
              const std::optional<nlohmann::ordered_json>& pass) {
    // A missing record is an ordinary outcome with a state of its own, not an error.
    if (!pass) {
        emit(TestPassNoData{});
        return;
    }
    emit(TestPassPurchaseLoaded{TestPassData::fromJson(*pass)});
}

}  // namespace test_pass_purchase

TestPassPurchaseBloc::TestPassPurchaseBloc(NetworkHelper& network)
    : Bloc(TestPassInitial{}), m_network(network) {
    on<LoadTestPassPurchase>([](const LoadTestPassPurchase&, Emit emit) { load(emit); });
    on<ReloadTestPassPurchase>(
        [this](const ReloadTestPassPurchase&, Emit emit) { return reload(this, emit); });
}

void TestPassPurchaseBloc::load(Emit emit) {
    emit(TestPassLoading{});
    try {
        (void)LocalRepo::getCanPurchaseTestpass();
        test_pass_purchase::requireConfiguration();
        // The record is parsed inside this try, so an exception from `fromJson` also ends as an
        // error state.
        test_pass_purchase::emitPass(emit, LocalRepo::getTestpassData());
    } catch (...) {
        emit(TestPassError{platform::currentExceptionText()});
    }
}

QCoro::Task<> TestPassPurchaseBloc::reload(TestPassPurchaseBloc* self, Emit emit) {
    emit(TestPassLoading{});
    try {
        // Checked before the request, so without a configuration the server is not asked for the
        // pass.
        test_pass_purchase::requireConfiguration();
        const std::optional<nlohmann::ordered_json> fetched = co_await self->m_network.loadTestPass();
        test_pass_purchase::emitPass(emit, fetched);
    } catch (...) {
        emit(TestPassError{platform::currentExceptionText()});
    }
}

}  // namespace app
