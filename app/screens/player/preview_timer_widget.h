#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/base/timer_seam.h"

#include <qcoro/qcorotask.h>

class QLabel;

namespace app {

class NetworkHelper;
class PreviewCourseLoader;

// The free-preview countdown over a live player: "Time remaining", the time left and "Buy now".
// It counts down once a second while the app is in front, saves what was watched every 5 seconds
// and when it stops, and at 0 closes the player and opens the course. Losing focus does not stop
// it (the video plays on); a hidden or minimised window does.
class PreviewTimerWidget : public QWidget {
    Q_OBJECT

public:
    PreviewTimerWidget(std::string videoId, std::optional<std::string> courseId, QWidget* parent = nullptr);
    ~PreviewTimerWidget() override;

    int remainingSeconds() const { return m_remainingSeconds; }
    bool isTracking() const { return m_isTracking; }
    bool initialized() const { return m_initialized; }
    // "9 min 59 sec"
    static QString remainingText(int seconds);
    QString shownText() const;

    // What the app's life-cycle means to the countdown.
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onBuyNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void startTracking();
    void stopTracking();
    void tick();
    void save();
    void expire();
    void openCourse();
    static QCoro::Task<> buyNow(QPointer<PreviewTimerWidget> self,
                                std::shared_ptr<PreviewCourseLoader> loader);

    std::string m_videoId;
    std::optional<std::string> m_courseId;
    std::shared_ptr<NetworkHelper> m_network;
    std::shared_ptr<PreviewCourseLoader> m_loader;
    TimerSeam m_timer;
    int m_remainingSeconds = 0;
    int m_lastSavedRemaining = 0;
    bool m_initialized = false;
    bool m_isTracking = false;
    bool m_started = false;
    QPointer<QObject> m_window;
    QLabel* m_time = nullptr;
};

}  // namespace app
