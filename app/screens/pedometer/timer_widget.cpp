/*
 * Shows the time of the bloc's walk recording and redraws on each change it signals; without a
 * bloc it stays at 00:00.
 */
#include "app/screens/pedometer/timer_widget.h"

#include "app/blocs/pedometer/pedometer_bloc.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

TimerWidget::TimerWidget(QWidget* parent) : QLabel(parent) {
    setObjectName(u"TimerWidget"_qs);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(u"font-size: 40px; font-weight: bold; color: #212121;"_qs);
    if (auto bloc = platform::BlocProvider::lookup<PedometerBloc>(this)) {
        // A plain pointer into the bloc, which must outlive its use here.
        m_recording = &bloc->recording();
        // The ticks of a recording still running after this screen closed are not drawn here.
        connect(m_recording, &WalkRecording::changed, this, &TimerWidget::redraw);
    }
    redraw();
}

// Padding never cuts longer numbers: 5 seconds give "00:05" and 6000 give "100:00".
QString TimerWidget::format(int seconds) {
    const auto pad = [](int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    return pad(seconds / 60) + QLatin1Char(':') + pad(seconds % 60);
}

void TimerWidget::redraw() { setText(format(m_recording ? m_recording->elapsedSeconds() : 0)); }

}  // namespace app
