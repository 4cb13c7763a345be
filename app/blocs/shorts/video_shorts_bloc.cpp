/*
 * Loads the short videos on request and emits a loading state, then the list, a no-data state or
 * an error.
 */
#include "app/blocs/shorts/video_shorts_bloc.h"

#include <exception>
#include <optional>

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"

namespace app {

VideoShortsBloc::VideoShortsBloc(NetworkHelper& network) : Bloc(VideoShortsInitial{}), m_network(network) {
    on<LoadShorts>([this](const LoadShorts&, Emit emit) { return onLoad(emit); });
}

QCoro::Task<> VideoShortsBloc::onLoad(Emit emit) {
    emit(VideoShortsLoading{});
    try {
        std::optional<std::vector<VideoShortData>> shorts = co_await m_network.getVideoShorts();
        // A reply without a list and one with an empty list both count as no data, so the loaded
        // state holds at least one video.
        if (!shorts || shorts->empty())
            emit(VideoShortsNoData{});
        else
            emit(VideoShortsLoaded{std::move(*shorts)});
    } catch (...) {
        // An unreadable reply fails the same way as a failed request.
        emit(VideoShortsError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
