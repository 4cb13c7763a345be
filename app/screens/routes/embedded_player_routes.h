#pragma once

#include <QString>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/live_video_player_model.h"
#include "app/models/video_player_model.h"
#include "app/screens/routes/route.h"

namespace app {

// The recorded video, or a downloaded file, in the native player.
struct TSPLayerRoute {
    static constexpr QStringView name = u"TSPLayer";
    std::optional<VideoPlayerModel> videoModel;
    std::optional<QString> videoUrl;  // takes precedence over the model's link
    bool isDownloaded = false;
    std::optional<CourseRecordData> content;
    bool folderWiseCourse = false;
    std::optional<AllCourseData> course;
};
QWidget* makeScreen(const TSPLayerRoute& route);

// A recorded lecture of the streaming platform, in its player page.
struct VexelRecordedPlayerRoute {
    static constexpr QStringView name = u"VexelRecordedPlayer";
    CourseRecordData content;
    std::optional<AllCourseData> course;
    bool folderWiseCourse = false;
};
QWidget* makeScreen(const VexelRecordedPlayerRoute& route);

// A recorded lecture offered as a web page.
struct WebViewPlayerRoute {
    static constexpr QStringView name = u"WebViewPlayer";
    VideoPlayerModel videoModel;
    bool folderWiseCourse = false;
    std::optional<CourseRecordData> content;
    std::optional<AllCourseData> course;
};
QWidget* makeScreen(const WebViewPlayerRoute& route);

// The live classes shown in a player page: the streaming platform's, the time-shifted one's and
// the video site's.
struct VexelLivePlayerRoute {
    static constexpr QStringView name = u"VexelLivePlayer";
    LiveVideoPlayerModel liveModel;
};
QWidget* makeScreen(const VexelLivePlayerRoute& route);

struct NewLivePlayerRoute {
    static constexpr QStringView name = u"NewLivePlayer";
    LiveVideoPlayerModel liveModel;
};
QWidget* makeScreen(const NewLivePlayerRoute& route);

struct LiveYoutubePlayerRoute {
    static constexpr QStringView name = u"LiveYoutubePlayer";
    LiveVideoPlayerModel liveModel;
};
QWidget* makeScreen(const LiveYoutubePlayerRoute& route);

// A recorded video of the video site: `url` is a link or a bare video id.
struct PlayerOneYoutubeRoute {
    static constexpr QStringView name = u"PlayerOneYoutube";
    QString url;
    QString title;
};
QWidget* makeScreen(const PlayerOneYoutubeRoute& route);

}  // namespace app
