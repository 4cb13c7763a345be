#pragma once

#include "app/screens/live_class_player/live_class_view.h"

class QVBoxLayout;

namespace app {

class AVPlayerWidget;
class FittedAspectBox;

// A live class that allows rewinding, in the system player: the largest 16:9 box that fits, and
// under it the class panel, or the box alone on black while the player is full screen (then the
// poll and the chat are drawn over it).
class LiveRewindVideoPlayerWidget : public LiveClassView {
    Q_OBJECT

public:
    explicit LiveRewindVideoPlayerWidget(LiveVideoPlayerModel model, QWidget* parent = nullptr);

    AVPlayerWidget* player() const { return m_player; }
    bool isFullScreen() const { return m_fullScreen; }

private:
    void setFullScreen(bool on);

    bool m_fullScreen = false;
    QWidget* m_appBar = nullptr;
    FittedAspectBox* m_box = nullptr;
    QWidget* m_panel = nullptr;
    AVPlayerWidget* m_player = nullptr;
};

}  // namespace app
