#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/base/timer_seam.h"

#include <qcoro/qcorotask.h>

namespace app {

class ShortsPageController;
class VideoPlayerController;

// One short on its page: plays at once, covers the page (cropped), pauses and resumes on a tap
// with a fading badge, and turns the pager to the next page 300 ms before its end. A page that
// leaves the screen pauses; its video is released with it.
class ShortsPlayer : public QWidget {
    Q_OBJECT

public:
    ShortsPlayer(QString videoUrl, QString referer, ShortsPageController* pageController,
                 QWidget* parent = nullptr);
    ~ShortsPlayer() override;

    bool initialized() const { return m_initialized; }
    bool isPlaying() const { return m_isPlaying; }
    bool showBadge() const { return m_showBadge; }
    // 0 hidden .. 1 fully in: the badge's opacity; its size grows from 0.7 to 1 with it.
    double badgeProgress() const { return m_badgeProgress; }
    VideoPlayerController* controller() const { return m_controller.get(); }

    void togglePlayPause();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> initPlayer(QPointer<ShortsPlayer> self);
    void videoListener();
    void stepBadge();
    void placeSurface();

    QString m_videoUrl;
    QString m_referer;
    QPointer<ShortsPageController> m_pageController;
    std::unique_ptr<VideoPlayerController> m_controller;
    bool m_initialized = false;
    bool m_isPlaying = true;
    bool m_showBadge = false;
    bool m_turnAsked = false;
    double m_badgeProgress = 0;
    std::chrono::milliseconds m_badgeStart{0};
    TimerSeam m_badgeTimer;
    QWidget* m_loading = nullptr;
    QWidget* m_badge = nullptr;
};

}  // namespace app
