/*
 * Puts the stream's seek and live flags on the shared controller, forwards its error messages and
 * paints a centred notice on black.
 */
#include "app/screens/system_player/av_player_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/system_player/av_player_controller.h"

namespace app {

AVPlayerView::AVPlayerView(QString url, bool rewindEnabled, bool isLive, AVPlayerController& controller,
                           std::function<void()> onReady, std::function<void(const QString&)> onError,
                           QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_onReady(std::move(onReady)) {
    setObjectName(u"avPlayerView"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#avPlayerView { background: black; }"_qs);
    // seekTo() and the controls' end() read these flags from the controller, so they are set here,
    // before any controls are built over it.
    controller.seekEnabled = rewindEnabled;
    controller.isLive = isLive;
    // An absent or empty message means there is no error to pass on. With this view as the context
    // object, Qt drops the connection when the view is destroyed.
    connect(&controller, &AVPlayerController::errorStream, this,
            [onError = std::move(onError)](const std::optional<QString>& message) {
                if (message && !message->isEmpty() && onError) onError(*message);
            });
    auto* column = new QVBoxLayout(this);
    auto* notice = new QLabel(QString::fromLatin1(kNotice), this);
    notice->setObjectName(u"avPlayerNotice"_qs);
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(u"color: white;"_qs);
    column->addWidget(notice);
}

}  // namespace app
