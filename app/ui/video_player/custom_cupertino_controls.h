#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <vector>

#include "app/base/timer_seam.h"
#include "app/ui/video_player/video_player_value.h"

class QLabel;
class QToolButton;

namespace app {

class PlayerKeys;
class VideoPlayerHost;
class VideoProgressBar;

// The controls over a player's picture: a top bar with full screen and mute, a bottom bar with
// play or pause, the times, the seek bar, speed and options (or "LIVE"), a centred play button or
// the buffering indicator, and double taps handed to the seek overlay. They start hidden, show
// 200 ms after they were attached, and hide 3 s after each show while nothing touches them; a
// pause keeps them up. An error of the video replaces them all. With the picture or a control in
// focus, the player's keys press play or pause, seek by 1 % of the duration, and leave full screen.
class CustomCupertinoControls : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHideDelay{3000};
    static constexpr std::chrono::milliseconds kInitDelay{200};
    static constexpr std::chrono::milliseconds kExpandCollapseDelay{300};
    static const std::vector<double>& speeds();
    // "02:05", "01:02:05": hours only when there are any.
    static QString formatDuration(std::chrono::milliseconds duration);

    CustomCupertinoControls(QColor barColor, VideoPlayerHost* host, QWidget* parent = nullptr);
    ~CustomCupertinoControls() override;

    // Follows another host; the old one is released first.
    void setHost(VideoPlayerHost* host);

    bool controlsHidden() const { return m_controlsHidden; }
    bool showBufferingIndicator() const { return m_showBufferingIndicator; }
    const VideoPlayerValue& latestValue() const { return m_latestValue; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void build();
    void release();
    void listenToController();
    void updateState();
    void redraw();
    void setControlsHidden(bool hidden);
    void startHideTimer();
    void cancelAndRestartTimer();
    void showAndRestartTimer();
    void centreTap();
    void playPause();
    void onFullScreenTap();
    void onMuteTap();
    void onSpeedTap();
    void onOptionsTap();
    bool finished() const;
    bool seekByKey(int steps);

    QColor m_barColor;
    QPointer<VideoPlayerHost> m_host;
    QMetaObject::Connection m_listener;
    PlayerKeys* m_keys = nullptr;

    bool m_controlsHidden = true;
    VideoPlayerValue m_latestValue;
    std::optional<double> m_savedVolume;
    bool m_dragging = false;
    bool m_showBufferingIndicator = false;
    bool m_lastTapWasDouble = false;
    TimerSeam m_hideTimer;
    TimerSeam m_expandCollapseTimer;
    TimerSeam m_initTimer;
    std::unique_ptr<TimerSeam> m_bufferingTimer;

    QWidget* m_content = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_errorView = nullptr;
    QToolButton* m_fullScreenButton = nullptr;
    QToolButton* m_muteButton = nullptr;
    QToolButton* m_centrePlay = nullptr;
    QWidget* m_bufferingIndicator = nullptr;
    QToolButton* m_playPause = nullptr;
    QLabel* m_elapsed = nullptr;
    VideoProgressBar* m_seekBar = nullptr;
    QLabel* m_remaining = nullptr;
    QToolButton* m_speedButton = nullptr;
    QToolButton* m_optionsButton = nullptr;
    QLabel* m_liveLabel = nullptr;
};

}  // namespace app
