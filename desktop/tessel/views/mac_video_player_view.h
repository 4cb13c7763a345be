#pragma once

#include "desktop/tessel/views/video_player_view.h"

class QMimeData;

namespace tessel {

// The player view the desktop program shows: the video player view with what a desktop adds.
// The pointer over the view shows the controls and leaving it hides them; a trackpad scroll seeks
// (sideways) or sets the volume (up and down); the arrow keys step 1 % of the duration and the
// space bar plays or pauses; a video or sound file dropped on it replaces what plays, any other
// dropped file is taken as a subtitle. It never reshapes the window it is embedded in.
class MacVideoPlayerView : public VideoPlayerView {
    Q_OBJECT
public:
    explicit MacVideoPlayerView(QWidget* parent = nullptr);

    // The first dropped local file, none when the drop carries no local file.
    static std::optional<QUrl> getUrl(const QMimeData* data);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace tessel
