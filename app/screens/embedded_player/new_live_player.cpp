/*
 * Plays a time-shifted class by wrapping its stream link into an embedding page's address, and
 * lets the window's shape drive the full-screen switch of LivePagePlayer.
 */
#include "app/screens/embedded_player/new_live_player.h"

#include <QResizeEvent>
#include <QUrl>

#include "app/flavors/flavor_config.h"
#include "app/screens/embedded_player/screen_type.h"

namespace app {

NewLivePlayer::NewLivePlayer(LiveVideoPlayerModel model, QWidget* parent)
    : LivePagePlayer(std::move(model), u"NewLivePlayer"_qs, parent) {
    start();
}

QString NewLivePlayer::encodeUriComponent(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

// The link is encoded so that its own "?" and "&" cannot split the outer query: base "a//" with
// link "b?c=1&d" gives "a/embed?url=b%3Fc%3D1%26d&disable_ios=1".
QString NewLivePlayer::embedAddress(const QString& base, const QString& link) {
    QString origin = base;
    while (origin.endsWith(u'/')) origin.chop(1);
    return origin + u"/embed?url="_qs + encodeUriComponent(link) + u"&disable_ios=1"_qs;
}

QString NewLivePlayer::pageAddress() const {
    return embedAddress(FlavorConfig::instance().timeShiftEmbedBase,
                        QString::fromStdString(model().url.value_or("")));
}

double NewLivePlayer::aspectRatio() const {
    // This isFullScreen() is the base class's layout flag, not the window's state.
    return isFullScreen() && PlayerScreen::type() == ScreenType::phone ? 2.0 : 16.0 / 9.0;
}

void NewLivePlayer::resizeEvent(QResizeEvent* event) {
    LivePagePlayer::resizeEvent(event);
    const bool landscape = event->size().width() > event->size().height();
    // A square window counts as not landscape. Repeated sizes cost nothing, as setFullScreen()
    // ignores an unchanged value.
    if (landscape)
        setFullScreen(true);
    else if (PlayerScreen::type() == ScreenType::tablet)
        setFullScreen(false);
}

}  // namespace app
