#pragma once

#include "app/base/timer_seam.h"
#include "app/screens/embedded_player/live_page_player.h"

class QToolButton;

namespace app {

// A live class of the streaming platform on its player page (with the class's cookie and the
// player referer): a click on the page shows the full-screen button for 5 seconds; full screen
// puts the poll and the chat over the player at 2:1.
class VexelLivePlayer : public LivePagePlayer {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kControlsShown{5000};

    explicit VexelLivePlayer(LiveVideoPlayerModel model, QWidget* parent = nullptr);

    bool controlsVisible() const { return m_controlsVisible; }
    void handleVideoControlsVisibility();
    void onFullScreenButton();

protected:
    QString pageAddress() const override;
    bool landscapeMode() const override;
    double aspectRatio() const override;
    bool withHandRaiseCall() const override { return true; }
    void addOverlays(AspectStack* stack) override;
    void onRelayout() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showControls(bool visible);

    bool m_controlsVisible = false;
    QWidget* m_clickLayer = nullptr;
    QToolButton* m_fullScreenButton = nullptr;
    QWidget* m_poll = nullptr;
    TimerSeam m_hideTimer;
};

}  // namespace app
