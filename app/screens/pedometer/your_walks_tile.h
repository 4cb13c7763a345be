#pragma once

#include <QFrame>
#include <QString>

namespace app {

// One past walk: its steps and the time it took.
class YourWalksTile : public QFrame {
    Q_OBJECT

public:
    YourWalksTile(const QString& walkingTime, const QString& noOfSteps, QWidget* parent = nullptr);

    // "45 seconds", "2.0 min", "2 min 5 secs". A time that is not whole seconds shows as received.
    static QString timeText(const QString& walkingTime);
};

}  // namespace app
