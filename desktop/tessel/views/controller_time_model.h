#pragma once

#include <QObject>

namespace tessel {

// Playback time in whole seconds for a screen to bind to: each field announces only real
// changes, so a screen redraws about once a second, not on every tick. Main thread.
class ControllerTimeModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 currentTime READ currentTime WRITE setCurrentTime NOTIFY currentTimeChanged)
    Q_PROPERTY(qint64 totalTime READ totalTime WRITE setTotalTime NOTIFY totalTimeChanged)
public:
    using QObject::QObject;

    qint64 currentTime() const { return m_currentTime; }
    void setCurrentTime(qint64 seconds);
    qint64 totalTime() const { return m_totalTime; }
    void setTotalTime(qint64 seconds);

Q_SIGNALS:
    void currentTimeChanged(qint64 seconds);
    void totalTimeChanged(qint64 seconds);

private:
    qint64 m_currentTime = 0;
    qint64 m_totalTime = 1;
};

}  // namespace tessel
