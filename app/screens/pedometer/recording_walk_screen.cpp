/*
 * Counts the steps of a walk and posts them with its duration when it ends. The step counter
 * reports running totals, from which this screen subtracts a baseline; whether a walk is on, and
 * for how long, is kept by the bloc's recording. Button, counter and bloc events lead to redraw(),
 * which derives the step line and the button's label from those two sources. Without a bloc the
 * button does nothing and the screen shows zero.
 */
#include "app/screens/pedometer/recording_walk_screen.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/pedometer/step_counter.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/pedometer/start_button.h"
#include "app/screens/pedometer/timer_widget.h"
#include "app/ui/go_back_buton.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

RecordingWalkScreen::RecordingWalkScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"RecordingWalkScreen"_qs);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new GoBackButon, 0, Qt::AlignLeft);
    column->addStretch(1);
    m_stepLine = new QLabel;
    m_stepLine->setObjectName(u"stepLine"_qs);
    m_stepLine->setAlignment(Qt::AlignCenter);
    m_stepLine->setTextFormat(Qt::RichText);
    column->addWidget(m_stepLine);
    column->addStretch(1);
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(u"start_walk.png"_qs), QSize(220, 220)));
    column->addWidget(picture);
    column->addStretch(1);
    column->addWidget(new TimerWidget);
    column->addStretch(1);
    m_button = new StartButton(u"Start"_qs);
    column->addWidget(m_button, 0, Qt::AlignCenter);
    column->addStretch(1);

    m_bloc = platform::BlocProvider::lookup<PedometerBloc>(this);
    // The recording's state picks the action, not the button's label.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_bloc && m_bloc->recording().isRecording())
            stop();
        else
            start();
    });

    StepCounter& counter = StepCounter::instance();
    counter.requestPermission();
    // Connected to this screen: events for a closed screen are not drawn.
    connect(&counter, &StepCounter::pedestrianStatus, this, [this](const QString& status) {
        qDebug() << "pedestrian status" << status;
        redraw();
    });
    connect(&counter, &StepCounter::pedestrianStatusError, this, [this] { redraw(); });
    connect(&counter, &StepCounter::stepCount, this, &RecordingWalkScreen::onStepCount);
    connect(&counter, &StepCounter::stepCountError, this, [this] { redraw(); });
    if (m_bloc) {
        connect(&m_bloc->recording(), &WalkRecording::changed, this, &RecordingWalkScreen::redraw);
        m_subscription = m_bloc->listen([this](const PedometerState&) { redraw(); });
        m_bloc->add(SetPedometerIdle{});
    }
    redraw();
}

void RecordingWalkScreen::start() {
    if (!m_bloc) return;
    m_steps = 0;
    // Zero makes the next event set the baseline, so steps counted before Start are left out.
    m_baseline = 0;
    UIHelper::showMessage(this, u"Start Walking"_qs);
    m_bloc->recording().start();
    m_bloc->add(StartPedometerRecording{});
    redraw();
}

// Needs a bloc: the button handler calls this only after checking for one, so there is no test
// here.
void RecordingWalkScreen::stop() {
    const int seconds = m_bloc->recording().stop();
    // Both values go as strings: 12 steps in 95 seconds give "12" and "95". This must be built
    // before the counters are cleared below.
    PostPedometerWalkData post{nlohmann::ordered_json{{"no_of_steps", std::to_string(m_steps)},
                                                      {"walking_time", std::to_string(seconds)}}};
    m_bloc->add(std::move(post));
    m_steps = 0;
    m_baseline = 0;
    redraw();
}

// With totals 5000, 5008 and 5012 after a reset, the baseline becomes 5000 and the steps run 0, 8,
// 12. Events are handled while no walk is recorded too; redraw() then shows 0.
void RecordingWalkScreen::onStepCount(int cumulativeSteps) {
    if (m_baseline == 0) m_baseline = cumulativeSteps;
    m_steps = cumulativeSteps - m_baseline;
    redraw();
}

void RecordingWalkScreen::redraw() {
    const bool recording = m_bloc && m_bloc->recording().isRecording();
    m_stepLine->setText(
        u"<span style='font-size:48px; font-weight:bold;'>%1</span>"
        "<span style='font-size:20px;'> Footsteps</span>"_qs.arg(recording ? m_steps : 0));
    m_button->setText(recording ? u"End"_qs : u"Start"_qs);
}

}  // namespace app
