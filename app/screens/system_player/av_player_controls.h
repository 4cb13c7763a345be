#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/base/timer_seam.h"

class QLabel;
class QPushButton;
class QSlider;

namespace app {

class AVPlayerController;

// The controls over a ready system player: play and pause, ten-second steps gathered into one
// seek, a seek bar and "GO LIVE" when rewinding is allowed, otherwise a "LIVE" badge. They show
// on start and on every tap, and hide 3 seconds later unless the bar is being dragged.
class AVPlayerControls : public QWidget {
    Q_OBJECT

public:
    AVPlayerControls(AVPlayerController& controller, bool seekEnabled, std::function<void()> toggleFullScreen,
                     bool fullScreen, std::function<void(bool)> onFullScreenChanged,
                     QWidget* parent = nullptr);

    // "02:05" below an hour, "01:02:05" from it.
    static QString formatTime(double seconds);

    bool controlsVisible() const { return m_controlsVisible; }
    int seekOffset() const { return m_seekOffset; }
    bool showSeekPreview() const { return m_showSeekPreview; }
    // The end the bar and time measure against: the live edge for a live stream.
    double end() const;
    // The position shown: the dragged one while dragging.
    double shownPosition() const;
    // Where the gathered steps lead: the position plus the offset, within the seekable range.
    double seekTarget() const;

    void handleSeekTap(int step);
    void showControlsTemporarily();
    // The bar moved to `value` (0..1) and let go there.
    void dragTo(double value);
    void dragEnd(double value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startHideTimer();
    void redraw();
    void layoutPreview();

    AVPlayerController& m_controller;
    bool m_seekEnabled;
    std::function<void()> m_toggleFullScreen;
    bool m_fullScreen;
    std::function<void(bool)> m_onFullScreenChanged;

    bool m_controlsVisible = true;
    bool m_dragging = false;
    double m_dragValue = 0;
    int m_seekOffset = 0;
    bool m_showSeekPreview = false;
    TimerSeam m_hideTimer;
    TimerSeam m_previewTimer;
    TimerSeam m_seekDebouncer;

    QWidget* m_overlay = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_centre = nullptr;
    QPushButton* m_centrePlay = nullptr;
    QPushButton* m_rowPlay = nullptr;
    QSlider* m_bar = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_liveBadge = nullptr;
    QPushButton* m_goLive = nullptr;
    QPushButton* m_fullScreenButton = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_previewIcon = nullptr;
    QLabel* m_previewOffset = nullptr;
    QLabel* m_previewTarget = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
};

}  // namespace app
