/*
 * Fetches the workshop list and the sessions of one workshop, each through its own state machine.
 * An event becomes one request, a reader function turns the JSON body into models, and the result
 * goes out as loaded, no data or error. Whatever the request or the reader throws ends in the
 * error state.
 */
#include "app/blocs/live/workshop_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/network_helper.h"
#include "app/models/work_shop_response.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace workshop_bloc {

std::optional<std::vector<WorkShop>> readWorkshops(const nlohmann::ordered_json& body) {
    return WorkShopResponse::fromJson(body).data;
}

std::vector<WorkShopSession> readSessions(const nlohmann::ordered_json& body) {
    return WorkShopSessionResponse::fromJson(body).data;
}

}  // namespace workshop_bloc

WorkshopBloc::WorkshopBloc(NetworkHelper& network) : Bloc(WorkshopInitialState{}), m_network(network) {
    on<FetchWorkShopEvent>([this](const FetchWorkShopEvent&, Emit emit) -> QCoro::Task<> {
        emit(WorkshopLoadingState{});
        try {
            const NetworkHelper::Params noQuery = NetworkHelper::Params::object();
            std::optional<std::vector<WorkShop>> workshops = co_await m_network.fetch(
                ApiEndPoints::getWorkShopList, noQuery, &workshop_bloc::readWorkshops);
            // A missing list and an empty one both mean no data, so the loaded state never carries
            // an empty list. The null test comes first because the second test dereferences.
            if (!workshops || workshops->empty())
                emit(WorkshopNoDataState{});
            else
                emit(WorkshopsLoadedState{std::move(*workshops)});
        } catch (...) {
            emit(WorkShopErrorState{platform::currentExceptionText()});
        }
    });
}

WorkShopSessionBloc::WorkShopSessionBloc(NetworkHelper& network)
    : Bloc(WorkShopSessionInitialState{}), m_network(network) {
    // No loading state goes out here: the last state stands until the answer comes.
    on<FetchWorkShopSessionEvent>([this](const FetchWorkShopSessionEvent& event, Emit emit) -> QCoro::Task<> {
        // Kept in the coroutine's own frame, so the states emitted after the wait still name the
        // workshop that was asked for.
        const QString workshopId = event.workshopId;
        try {
            const NetworkHelper::Params query{{"workshopId", workshopId.toStdString()}};
            std::vector<WorkShopSession> sessions = co_await m_network.fetch(
                ApiEndPoints::getWorkShopSessionList, query, &workshop_bloc::readSessions);
            if (sessions.empty())
                emit(WorkShopSessionNoDataState{workshopId});
            else
                emit(WorkShopSessionLoadedState{workshopId, std::move(sessions)});
        } catch (...) {
            emit(WorkShopSessionErrorState{workshopId, platform::currentExceptionText()});
        }
    });
}

}  // namespace app
