#include "app/screens/embedded_player/embedded_player_screens.h"

#include "app/screens/embedded_player/new_live_player.h"
#include "app/screens/embedded_player/ts_player.h"
#include "app/screens/embedded_player/vexel_live_player.h"
#include "app/screens/embedded_player/vexel_recorded_player.h"
#include "app/screens/embedded_player/web_view_player.h"
#include "app/screens/embedded_player/youtube_players.h"

namespace app {

void EmbeddedPlayerScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"TSPLayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return new TSPLayer(TSPLayer::fromArgs(args)); });
    table.insert(u"VexelRecordedPlayer"_qs, [](const QVariantMap& args) -> QWidget* {
        return new VexelRecordedPlayer(VexelRecordedPlayer::fromArgs(args));
    });
    table.insert(u"VexelLivePlayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return VexelLivePlayer::fromArgs(args); });
    table.insert(u"NewLivePlayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return NewLivePlayer::fromArgs(args); });
    table.insert(u"LiveYoutubePlayer"_qs,
                 [](const QVariantMap& args) -> QWidget* { return LiveYoutubePlayer::fromArgs(args); });
    table.insert(u"PlayerOneYoutube"_qs,
                 [](const QVariantMap& args) -> QWidget* { return PlayerOneYoutube::fromArgs(args); });
    table.insert(u"WebViewPlayer"_qs, [](const QVariantMap& args) -> QWidget* {
        return new WebViewPlayer(WebViewPlayer::fromArgs(args));
    });
}

}  // namespace app
