#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/pedometer/pedometer_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class StartButton;

// Records a walk: the steps since this screen's first count, the app-wide stopwatch, Start / End.
class RecordingWalkScreen : public QWidget {
    Q_OBJECT

public:
    explicit RecordingWalkScreen(QWidget* parent = nullptr);

    int countedSteps() const { return m_steps; }
    StartButton* startButton() const { return m_button; }

private:
    void start();
    void stop();
    void onStepCount(int cumulativeSteps);
    void redraw();

    std::shared_ptr<PedometerBloc> m_bloc;
    platform::Subscription m_subscription;
    QLabel* m_stepLine = nullptr;
    StartButton* m_button = nullptr;
    int m_steps = 0;
    int m_baseline = 0;  // 0: none taken yet
};

}  // namespace app
