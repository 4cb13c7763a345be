#pragma once

#include <QObject>
#include <QTimer>

namespace app {

// The stopwatch of a walk. It belongs to the application, not to a screen, so a recording runs on
// while its screen is closed and a screen opened later shows the running time.
class WalkRecording : public QObject {
    Q_OBJECT

public:
    explicit WalkRecording(QObject* parent = nullptr);

    bool isRecording() const { return m_recording; }
    int elapsedSeconds() const { return m_elapsedSeconds; }

    // Starts the one-second ticker; the elapsed time goes on from where Stop left it (zero).
    void start();
    // Stops the ticker and returns the whole seconds recorded; the elapsed time is zero after it.
    int stop();

Q_SIGNALS:
    // Every tick, and on Stop.
    void changed();

private:
    QTimer m_ticker;
    int m_elapsedSeconds = 0;
    bool m_recording = false;
};

}  // namespace app
