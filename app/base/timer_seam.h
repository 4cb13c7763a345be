#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace app {

// One timer of the UI thread: single-shot or periodic, on a monotonic clock. Normally a QTimer;
// in manual mode (tests) no real time passes and advance() moves the clock, firing what falls due
// in time order, so countdowns and delays are tested without waiting. Stopping (or destroying)
// a timer from inside its own callback is allowed.
class TimerSeam {
public:
    using Callback = std::function<void()>;

    TimerSeam();
    ~TimerSeam();
    TimerSeam(const TimerSeam&) = delete;
    TimerSeam& operator=(const TimerSeam&) = delete;

    // Replaces what was running.
    void startSingleShot(std::chrono::milliseconds delay, Callback callback);
    void startPeriodic(std::chrono::milliseconds interval, Callback callback);
    void stop();
    bool isActive() const;

    // The monotonic now: real time, or the manual clock.
    static std::chrono::milliseconds now();

    // Manual mode starts with the clock at 0; leaving it drops the manual timers.
    static void setManual(bool manual);
    static bool isManual();
    // Moves the manual clock by `by`, running every callback that falls due on the way.
    static void advance(std::chrono::milliseconds by);

    struct Impl;

private:
    std::shared_ptr<Impl> d;
};

}  // namespace app
