/*
 * Counts a walk's seconds by the ticks of a timer.
 */
#include "app/blocs/pedometer/walk_recording.h"

namespace app {

WalkRecording::WalkRecording(QObject* parent) : QObject(parent) {
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        ++m_elapsedSeconds;
        Q_EMIT changed();
    });
}

void WalkRecording::start() {
    // Starting a running timer again would restart its interval and delay the next tick.
    if (m_recording) return;
    m_ticker.start();
    m_recording = true;
}

int WalkRecording::stop() {
    const int seconds = m_elapsedSeconds;
    m_ticker.stop();
    m_recording = false;
    m_elapsedSeconds = 0;
    // Sent after the reset, so listeners read zero.
    Q_EMIT changed();
    return seconds;
}

}  // namespace app
