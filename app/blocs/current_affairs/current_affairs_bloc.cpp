/*
 * Loads the three current-affairs lists over the network and reports each as a series of states.
 * The constructor binds each event to one shared coroutine template, which differs per list only
 * in reply type, endpoint, query and result states. A counter per list, kept in m_latest, lets a
 * newer request silence an older one for the same list without touching the others.
 */
#include "app/blocs/current_affairs/current_affairs_bloc.h"

#include "app/api/api_end_points.h"
#include "app/api/network_helper.h"
#include "app/api/security.h"
#include "app/models/ca_bytes_response.h"
#include "app/models/ca_daily_monthly_response.h"
#include "app/models/ca_videos_response.h"
#include "platform/bloc/error_reporter.h"

namespace app {

// Resolved at compile time for each alternative: loading and error states carry their list as a
// field, while loaded and empty states imply it by type. A new state type falls into the last
// branch and returns nullopt until it is added here.
std::optional<CurrentAffairsList> listOf(const CurrentAffairsState& state) {
    using L = CurrentAffairsList;
    return std::visit(
        [](const auto& held) -> std::optional<L> {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, CurrentAffairsLoading> || std::is_same_v<T, CurrentAffairsError>)
                return held.list;
            else if constexpr (std::is_same_v<T, CaVideosLoaded> || std::is_same_v<T, CaVideosNoData>)
                return L::videos;
            else if constexpr (std::is_same_v<T, CaDailyMonthlyLoaded> ||
                               std::is_same_v<T, CaDailyMonthlyNoData>)
                return L::dailyMonthly;
            else if constexpr (std::is_same_v<T, CaBytesLoaded> || std::is_same_v<T, CaBytesNoData>)
                return L::bytes;
            else
                return std::nullopt;
        },
        state);
}

CurrentAffairsBloc::CurrentAffairsBloc(NetworkHelper& network)
    : Bloc(CurrentAffairsInitial{}), m_network(network) {
    using L = CurrentAffairsList;
    on<LoadCurrentAffairVideos>([this](const LoadCurrentAffairVideos& event, Emit emit) {
        // The query is built from the event before the coroutine starts, so nothing in `load`
        // refers back to the event.
        return load<CaVideosResponse, CaVideosLoaded, CaVideosNoData>(
            this, L::videos, &ApiEndPoints::getCurrentAffairVideos, {{"start", event.start.toStdString()}},
            emit);
    });
    on<LoadCurrentAffairDailyMonthly>([this](const LoadCurrentAffairDailyMonthly& event, Emit emit) {
        return load<CaDailyMonthlyResponse, CaDailyMonthlyLoaded, CaDailyMonthlyNoData>(
            this, L::dailyMonthly, &ApiEndPoints::getCurrentAffairDailyMonthly,
            {{"start", event.start.toStdString()}}, emit);
    });
    on<LoadCurrentAffairBytes>([this](const LoadCurrentAffairBytes& event, Emit emit) {
        return load<CaBytesResponse, CaBytesLoaded, CaBytesNoData>(
            this, L::bytes, &ApiEndPoints::getCurrentAffairBytes,
            {{"start", event.start.toStdString()}, {"language", event.language.toStdString()}}, emit);
    });
}

QString CurrentAffairsBloc::videoIdOf(const CaVideosData& video) {
    try {
        return Security::decrypt(QString::fromStdString(video.videoid));
    } catch (const std::exception&) {
        // An id that does not decipher shows no picture and plays nothing, as a missing one.
        return {};
    }
}

// Static, with its arguments taken by value: they live in the coroutine frame across the wait, and
// `self` is the one route to the shared members.
template <typename Reply, typename Loaded, typename NoData>
QCoro::Task<> CurrentAffairsBloc::load(CurrentAffairsBloc* self, CurrentAffairsList list,
                                       const ApiOperation* operation, nlohmann::ordered_json query,
                                       Emit emit) {
    // The number is taken before the wait. If request 1 for videos is still waiting when request 2
    // raises the counter to 2, request 1 finds 1 != 2 on resuming and ends silently.
    const std::uint64_t mine = ++self->m_latest[list];
    const auto superseded = [&] { return emit.isDone() || self->m_latest[list] != mine; };
    emit(CurrentAffairsLoading{list});
    try {
        auto items = co_await self->m_network.fetchData<Reply>(*operation, std::move(query));
        if (superseded()) co_return;
        if (items.empty()) {
            emit(NoData{});
            co_return;
        }
        emit(Loaded{std::move(items)});
    } catch (...) {
        // The same check applies to failures, so an outdated request cannot replace the newer
        // one's state with an error.
        if (superseded()) co_return;
        emit(CurrentAffairsError{list, platform::currentExceptionText()});
    }
}

}  // namespace app
