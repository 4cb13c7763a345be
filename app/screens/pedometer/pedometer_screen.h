#pragma once

#include <QWidget>

namespace app {

// The walk feature's entry: the picture, "Step Tracker", View Walks and Start Walk.
class PedometerScreen : public QWidget {
    Q_OBJECT

public:
    explicit PedometerScreen(QWidget* parent = nullptr);
};

}  // namespace app
