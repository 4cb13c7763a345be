/*
 * Stores a time before announcing it, so a slot that reads the property back or sets the same
 * value again causes no second signal.
 */
#include "desktop/tessel/views/controller_time_model.h"

namespace tessel {

void ControllerTimeModel::setCurrentTime(qint64 seconds) {
    if (seconds == m_currentTime) return;
    m_currentTime = seconds;
    Q_EMIT currentTimeChanged(seconds);
}

void ControllerTimeModel::setTotalTime(qint64 seconds) {
    if (seconds == m_totalTime) return;
    m_totalTime = seconds;
    Q_EMIT totalTimeChanged(seconds);
}

}  // namespace tessel
