#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

namespace app {

// A pausable one-second ticker counted on a monotonic clock. The callback gets the whole
// seconds since the start or the last resume; when the UI thread was busy it is called once with
// the count it has reached, so a reader takes the missed seconds in one go. The part of a
// second that ran before a pause is lost. The clock is a seam: tests pass a manual one and call
// `poll` after moving it.
class QuiloTimer {
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    using Callback = std::function<void(std::int64_t tick)>;

    static Clock steadyClock();

    // Starts at once.
    explicit QuiloTimer(Callback callback, Clock clock = steadyClock());
    ~QuiloTimer();
    QuiloTimer(const QuiloTimer&) = delete;
    QuiloTimer& operator=(const QuiloTimer&) = delete;

    bool isActive() const { return m_running; }
    void pauseTimer();
    // Starts counting again from 0 when paused; nothing while running or after `cancel`.
    void resume();
    // Final: later resumes do nothing.
    void cancel();
    // Tells the callback the count reached now, when it has grown.
    void poll();

private:
    void startTimer();
    void scheduleNext();

    Callback m_callback;
    Clock m_clock;
    std::unique_ptr<QTimer> m_wake;
    std::chrono::milliseconds m_startedAt{0};
    std::int64_t m_told = 0;
    bool m_running = false;
    bool m_cancelled = false;
};

}  // namespace app
