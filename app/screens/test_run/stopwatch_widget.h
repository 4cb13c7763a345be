#pragma once

#include <QLabel>
#include <cstdint>
#include <memory>

#include "app/blocs/test_run/quilo_timer.h"

namespace app {

class TestPaperBloc;

// The time spent on the question shown, counted on from what the paper holds for it and written
// back into the paper every second, until the attempt has ended. Only its own text changes on
// screen.
class StopwatchWidget : public QLabel {
public:
    StopwatchWidget(std::int64_t questionNumber, std::int64_t timeConsumed,
                    QuiloTimer::Clock clock = QuiloTimer::steadyClock(), QWidget* parent = nullptr);
    ~StopwatchWidget() override;

    std::int64_t seconds() const { return m_seconds; }
    QuiloTimer& timer() { return *m_timer; }

private:
    void onTick(std::int64_t tick);

    std::int64_t m_questionNumber;
    std::int64_t m_seconds;
    std::int64_t m_counted = 0;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::unique_ptr<QuiloTimer> m_timer;
};

}  // namespace app
