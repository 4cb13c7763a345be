#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/video_short_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadShorts {
    bool operator==(const LoadShorts&) const = default;
};

struct VideoShortsInitial {
    bool operator==(const VideoShortsInitial&) const = default;
};
struct VideoShortsLoading {
    bool operator==(const VideoShortsLoading&) const = default;
};
struct VideoShortsLoaded {
    std::vector<VideoShortData> shorts;
    bool operator==(const VideoShortsLoaded&) const = default;
};
struct VideoShortsNoData {
    bool operator==(const VideoShortsNoData&) const = default;
};
struct VideoShortsError {
    QString message;  // the plain sentence of the failure
    bool operator==(const VideoShortsError&) const = default;
};
using VideoShortsState = std::variant<VideoShortsInitial, VideoShortsLoading, VideoShortsLoaded,
                                      VideoShortsNoData, VideoShortsError>;

// The institute's short videos. Lives at the root, so a reopened screen first sees the last list.
class VideoShortsBloc : public platform::Bloc<LoadShorts, VideoShortsState> {
public:
    // `network` must outlive the state machine.
    explicit VideoShortsBloc(NetworkHelper& network);

private:
    QCoro::Task<> onLoad(Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
