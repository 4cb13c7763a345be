#pragma once

#include "desktop/tessel/engine/core/content_mode.h"

#include <QPointer>
#include <QVideoWidget>

class QMediaPlayer;

namespace tessel {

// The picture of the system-player engine: a video widget showing the engine's Qt Multimedia
// player. The engine owns the player, so a window that deletes the widget first leaves a player
// that still works. Main thread only.
class TSAVPlayerView final : public QVideoWidget {
public:
    explicit TSAVPlayerView(QMediaPlayer* player, QWidget* parent = nullptr);
    ~TSAVPlayerView() override;

    // Stretch, fit and fill map onto the aspect-ratio modes; center shows as fit; the other
    // modes change nothing.
    ContentMode contentMode() const;
    void setContentMode(ContentMode mode);

    // Cuts and restores the player's link to this widget: in the background nothing is drawn
    // and playback goes on.
    void detachVideo();
    void attachVideo();

    // Picks the player's FFmpeg media backend before Qt Multimedia loads its first backend: the
    // GStreamer one plays no H.264 or AAC without decoder plugins this system does not install.
    // A backend already chosen through the environment stays.
    static void selectMediaBackend();

private:
    QPointer<QMediaPlayer> m_player;
};

}  // namespace tessel
