#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/models/video_timestamp_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct FetchVideoTimestampEvent {
    std::string itemId;  // the course
    std::string videoId;
    std::string itemType;  // "10" for a folder-wise course, else "1"
    bool operator==(const FetchVideoTimestampEvent&) const = default;
};

// The states name the video they answer, so a new player never shows the last video's list.
struct VideoTimestampInitialState {
    bool operator==(const VideoTimestampInitialState&) const = default;
};
struct VideoTimestampLoaded {
    std::string videoId;
    std::vector<VideoTimestampModel> timestamps;
    bool operator==(const VideoTimestampLoaded&) const = default;
};
struct VideoTimestampDisabled {
    std::string videoId;
    bool operator==(const VideoTimestampDisabled&) const = default;
};
struct VideoTimestampError {
    std::string videoId;
    bool operator==(const VideoTimestampError&) const = default;
};
using VideoTimestampState = std::variant<VideoTimestampInitialState, VideoTimestampLoaded,
                                         VideoTimestampDisabled, VideoTimestampError>;

// A lecture's chapter marks, when the institute switched them on (course "VIDEO_TIMESTAMP"
// exactly "1").
class VideoTimestampBloc : public platform::Bloc<FetchVideoTimestampEvent, VideoTimestampState> {
public:
    // `network` must outlive the state machine.
    explicit VideoTimestampBloc(NetworkHelper& network);

    // The marks of `videoId` in `state`; empty for any other video or state.
    static std::vector<VideoTimestampModel> timestampsOf(const VideoTimestampState& state,
                                                         const std::string& videoId);

private:
    QCoro::Task<> onFetch(FetchVideoTimestampEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
