/*
 * Makes a video widget the video output of a media player from construction to destruction, and
 * translates the engine's content modes to and from Qt's aspect-ratio modes. In between, the link
 * can be cut and made again without touching the player's other state.
 */
#include "desktop/tessel/views/tsav_player_view.h"

#include <QMediaPlayer>
#include <QtGlobal>

namespace tessel {

void TSAVPlayerView::selectMediaBackend() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

TSAVPlayerView::TSAVPlayerView(QMediaPlayer* player, QWidget* parent)
    : QVideoWidget(parent), m_player(player) {
    attachVideo();
}

TSAVPlayerView::~TSAVPlayerView() {
    // The player must not draw into the widget while it goes.
    detachVideo();
}

// A mode set as center reads back as scaleAspectFit, because the widget stores just Qt's mode and
// both map to KeepAspectRatio.
ContentMode TSAVPlayerView::contentMode() const {
    switch (aspectRatioMode()) {
        case Qt::IgnoreAspectRatio:
            return ContentMode::scaleToFill;
        case Qt::KeepAspectRatioByExpanding:
            return ContentMode::scaleAspectFill;
        default:
            return ContentMode::scaleAspectFit;
    }
}

void TSAVPlayerView::setContentMode(ContentMode mode) {
    switch (mode) {
        case ContentMode::scaleToFill:
            setAspectRatioMode(Qt::IgnoreAspectRatio);
            break;
        case ContentMode::scaleAspectFit:
        case ContentMode::center:
            setAspectRatioMode(Qt::KeepAspectRatio);
            break;
        case ContentMode::scaleAspectFill:
            setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
            break;
        default:
            break;
    }
}

void TSAVPlayerView::detachVideo() {
    // The QPointer turns null when the player is destroyed, so a widget that outlives its player
    // skips the call.
    if (m_player) m_player->setVideoOutput(nullptr);
}

void TSAVPlayerView::attachVideo() {
    if (m_player) m_player->setVideoOutput(this);
}

}  // namespace tessel
