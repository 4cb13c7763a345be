/*
 * Loads one page of job notifications for a category. Each state after the initial one repeats the
 * request, offset included, so that several lists can share the machine and pick out their own
 * answers through requestOf.
 */
#include "app/blocs/community/job_alerts_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/job_aler_list.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::optional<LoadJobCategory> requestOf(const JobAlertsState& state) {
    return std::visit(
        [](const auto& shown) -> std::optional<LoadJobCategory> {
            // JobAlertsInitial is the one state without a request, and for it the other branch is
            // compiled.
            if constexpr (requires { shown.request; })
                return shown.request;
            else
                return std::nullopt;
        },
        state);
}

JobAlertsBloc::JobAlertsBloc(NetworkHelper& network) : Bloc(JobAlertsInitial{}), m_network(network) {
    on<LoadJobCategory>(
        [this](const LoadJobCategory& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> JobAlertsBloc::load(NetworkHelper* network, LoadJobCategory event, Emit emit) {
    emit(JobAlertsLoading{event});
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()},
                                     {"category", event.category.toStdString()}};
        JobAlerList reply = co_await network->getJobAlertList(std::move(query));
        // A page past the end is empty too, so NoJobCategory may answer a later offset; its
        // request.start shows which.
        if (reply.data.empty()) {
            emit(NoJobCategory{event});
            co_return;
        }
        emit(JobCategoryLoaded{event, std::move(reply.data)});
    } catch (...) {
        emit(JobAlertsError{event, platform::currentExceptionText()});
    }
}

}  // namespace app
