#include "app/screens/video_player/video_player_screens.h"

#include "app/screens/video_player/downloaded_video_player.h"
#include "app/screens/video_player/general_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"

namespace app {

void VideoPlayerScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"RecordedVideoPlayer"_qs, [](const QVariantMap& args) -> QWidget* {
        return new RecordedVideoPlayer(RecordedVideoPlayer::fromArgs(args));
    });
    table.insert(u"GeneralVideoPlayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return GeneralVideoPlayer::fromArgs(args); });
    table.insert(u"DownloadedVideoPlayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return DownloadedVideoPlayer::fromArgs(args); });
    table.insert(u"DownloadedPackagePlayer"_qs, [](const QVariantMap& args) -> QWidget* {
        return DownloadedVideoPlayer::fromPackageArgs(args);
    });
}

}  // namespace app
