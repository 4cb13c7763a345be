// The screens of the app's own video player.

#include "app/screens/routes/video_player_routes.h"
#include "app/screens/video_player/downloaded_video_player.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"

namespace app {

// The route type is the screen's Params type under another name, so it is passed whole and copied.
QWidget* makeScreen(const RecordedVideoPlayerRoute& route) { return new RecordedVideoPlayer(route); }

QWidget* makeScreen(const GeneralVideoPlayerRoute& route) {
    GeneralVideoPlayer::ErrorView errorView;
    // Without a thumbnail the function stays empty, and a failed link shows the player's text
    // message.
    if (route.thumbnail) errorView = GeneralVideoPlayer::thumbnailErrorView(*route.thumbnail);
    return new GeneralVideoPlayer(route.url, route.showAppBar, route.autoPlay, std::move(errorView));
}

QWidget* makeScreen(const DownloadedVideoPlayerRoute& route) {
    return new DownloadedVideoPlayer(route.path, route.entry);
}

QWidget* makeScreen(const DownloadedPackagePlayerRoute& route) {
    // A package plays through its playlist path; an entry without one passes an empty path, and
    // the screen is still made.
    const QString playlist = QString::fromStdString(route.entry.m3u8Path.value_or(std::string()));
    return new DownloadedVideoPlayer(playlist, route.entry);
}

}  // namespace app
