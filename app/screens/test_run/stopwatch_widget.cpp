/*
 * Keeps a running total of seconds for one question. A tick from the timer is turned into the
 * seconds gone since the previous tick, added to the total, drawn, and sent to the paper bloc
 * under the question's number. Once the paper bloc reports the attempt as ended, the next tick
 * cancels the timer instead.
 */
#include "app/screens/test_run/stopwatch_widget.h"

#include "app/blocs/test_run/test_countdown.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

StopwatchWidget::StopwatchWidget(std::int64_t questionNumber, std::int64_t timeConsumed,
                                 QuiloTimer::Clock clock, QWidget* parent)
    : QLabel(parent),
      m_questionNumber(questionNumber),
      m_seconds(timeConsumed),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)) {
    setObjectName(u"StopwatchWidget"_qs);
    setStyleSheet(u"color: grey;"_qs);
    setText(TestCountdown::secondsToTimeConsumed(m_seconds));
    m_timer = std::make_unique<QuiloTimer>([this](std::int64_t tick) { onTick(tick); }, std::move(clock));
}

StopwatchWidget::~StopwatchWidget() {
    if (m_timer) m_timer->cancel();
}

void StopwatchWidget::onTick(std::int64_t tick) {
    // Once the server has recorded the attempt the question's time is final.
    if (m_papers->attemptEnded()) {
        m_timer->cancel();
        return;
    }
    // The tick is a running count, not a step: with 5 already taken, tick 8 adds 3 seconds.
    const std::int64_t seconds = tick - m_counted;
    m_counted = tick;
    if (seconds <= 0) return;
    m_seconds += seconds;
    setText(TestCountdown::secondsToTimeConsumed(m_seconds));
    m_papers->add(UpdateTimeConsumedEvent{m_questionNumber, m_seconds});
}

}  // namespace app
