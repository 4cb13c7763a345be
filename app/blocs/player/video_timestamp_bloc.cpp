/*
 * Fetches a video's timestamps when the stored configuration switches them on, and picks them back
 * out of a state. A fetch emits a single state, with no loading state before it: disabled, loaded
 * or error, each naming the event's video.
 */
#include "app/blocs/player/video_timestamp_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"

namespace app {

VideoTimestampBloc::VideoTimestampBloc(NetworkHelper& network)
    : Bloc(VideoTimestampInitialState{}), m_network(network) {
    on<FetchVideoTimestampEvent>(
        [this](const FetchVideoTimestampEvent& event, Emit emit) { return onFetch(event, emit); });
}

std::vector<VideoTimestampModel> VideoTimestampBloc::timestampsOf(const VideoTimestampState& state,
                                                                  const std::string& videoId) {
    const auto* loaded = std::get_if<VideoTimestampLoaded>(&state);
    if (!loaded || loaded->videoId != videoId) return {};
    return loaded->timestamps;
}

QCoro::Task<> VideoTimestampBloc::onFetch(FetchVideoTimestampEvent event, Emit emit) {
    try {
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        // The flag is read anew on each fetch; a missing configuration, an unset flag or any text
        // other than "1" ends here without a request.
        if (!configuration || configuration->course.VIDEO_TIMESTAMP != std::optional<std::string>("1")) {
            emit(VideoTimestampDisabled{event.videoId});
            co_return;
        }
        NetworkHelper::Params query{
            {"item_id", event.itemId}, {"video_id", event.videoId}, {"item_type", event.itemType}};
        std::vector<VideoTimestampModel> timestamps = co_await m_network.getVideoTimestamp(std::move(query));
        emit(VideoTimestampLoaded{event.videoId, std::move(timestamps)});
    } catch (const std::exception&) {
        // The exception's text is dropped: the state tells only which video failed.
        emit(VideoTimestampError{event.videoId});
    }
}

}  // namespace app
