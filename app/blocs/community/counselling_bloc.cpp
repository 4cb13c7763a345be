/*
 * Loads one page of counselling offers per event, going from a loading state to a loaded, no-data
 * or error state. Nothing is kept between loads, so a later page replaces the earlier one in the
 * state and is not added to it.
 */
#include "app/blocs/community/counselling_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/counselling_response_model.h"
#include "platform/bloc/error_reporter.h"

namespace app {

CounsellingBloc::CounsellingBloc(NetworkHelper& network) : Bloc(CounsellingInitial{}), m_network(network) {
    on<LoadCounselling>(
        [this](const LoadCounselling& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> CounsellingBloc::load(NetworkHelper* network, LoadCounselling event, Emit emit) {
    emit(CounsellingLoading{});
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()}};
        CounsellingResponseModel reply = co_await network->getCounsellingList(std::move(query));
        // An empty page gives the no-data state at any offset, not just the first.
        if (reply.data.empty()) {
            emit(CounsellingNoData{});
            co_return;
        }
        emit(CounsellingLoaded{std::move(reply.data)});
    } catch (...) {
        emit(CounsellingError{platform::currentExceptionText()});
    }
}

}  // namespace app
