#include "app/blocs/test_run/quilo_timer.h"

#include <QTimer>
#include <algorithm>

namespace app {

QuiloTimer::Clock QuiloTimer::steadyClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

QuiloTimer::QuiloTimer(Callback callback, Clock clock)
    : m_callback(std::move(callback)), m_clock(std::move(clock)), m_wake(std::make_unique<QTimer>()) {
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_wake.get(), &QTimer::timeout, [this] { poll(); });
    startTimer();
}

QuiloTimer::~QuiloTimer() = default;

void QuiloTimer::startTimer() {
    m_startedAt = m_clock();
    m_told = 0;
    m_running = true;
    scheduleNext();
}

void QuiloTimer::scheduleNext() {
    // Wake at the next whole second of the count, not a second after this wake, so the count
    // never drifts behind the clock.
    const auto elapsed = m_clock() - m_startedAt;
    const auto next = std::chrono::milliseconds((elapsed.count() / 1000 + 1) * 1000);
    m_wake->start(std::chrono::milliseconds(std::max<std::int64_t>((next - elapsed).count(), 1)));
}

void QuiloTimer::pauseTimer() {
    if (!m_running) return;
    m_running = false;
    m_wake->stop();
}

void QuiloTimer::resume() {
    if (m_running || m_cancelled) return;
    startTimer();
}

void QuiloTimer::cancel() {
    m_cancelled = true;
    pauseTimer();
}

void QuiloTimer::poll() {
    if (!m_running) return;
    const std::int64_t tick = (m_clock() - m_startedAt).count() / 1000;
    if (tick > m_told) {
        m_told = tick;
        // The callback may pause or cancel this timer.
        m_callback(tick);
    }
    if (m_running) scheduleNext();
}

}  // namespace app
