#pragma once

#include <QObject>
#include <QString>

namespace app {

// The device's step counter and pedestrian status. This desktop has neither: no count ever arrives
// and the permission request does nothing. Tests stand in for the device through the feed calls.
class StepCounter : public QObject {
    Q_OBJECT

public:
    static StepCounter& instance();

    // The activity-recognition permission; nothing to ask for here.
    void requestPermission() {}

    // What a device would deliver: its cumulative count since boot, or a failure of either stream.
    void feedStepCount(int cumulativeSteps) { Q_EMIT stepCount(cumulativeSteps); }
    void feedStepCountError(const QString& message) { Q_EMIT stepCountError(message); }
    void feedPedestrianStatus(const QString& status) { Q_EMIT pedestrianStatus(status); }
    void feedPedestrianStatusError(const QString& message) { Q_EMIT pedestrianStatusError(message); }

Q_SIGNALS:
    void stepCount(int cumulativeSteps);
    void stepCountError(const QString& message);
    void pedestrianStatus(const QString& status);
    void pedestrianStatusError(const QString& message);
};

}  // namespace app
