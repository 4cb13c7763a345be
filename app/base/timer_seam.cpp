/*
 * Runs callbacks after a delay or at an interval, either through a QTimer or on a hand-moved clock
 * shared by the process. Both modes go through start() and fire(), so a callback sees the same
 * active flag in each. The clock holds weak pointers only, so a listed timer still dies with its
 * TimerSeam.
 */
#include "app/base/timer_seam.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace app {

struct TimerSeam::Impl {
    TimerSeam::Callback callback;
    std::chrono::milliseconds interval{0};
    bool periodic = false;
    bool active = false;
    // Manual mode: when it falls due next, and the start order that breaks ties.
    std::chrono::milliseconds due{0};
    std::uint64_t order = 0;
    std::unique_ptr<QTimer> timer;
};

namespace {

struct ManualClock {
    bool on = false;
    std::chrono::milliseconds now{0};
    std::uint64_t nextOrder = 0;
    std::vector<std::weak_ptr<TimerSeam::Impl>> timers;
};

ManualClock& manualClock() {
    static ManualClock clock;
    return clock;
}

// Counts from its own first call, so only differences between two readings mean anything.
std::chrono::milliseconds realNow() {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return std::chrono::milliseconds(started.elapsed());
}

void fire(const std::shared_ptr<TimerSeam::Impl>& impl) {
    // A copy: the callback may restart or stop its timer.
    const TimerSeam::Callback callback = impl->callback;
    // Cleared before the callback runs: a callback that starts the timer again sets the flag anew,
    // and clearing it afterwards would cancel that restart.
    if (!impl->periodic) impl->active = false;
    if (callback) callback();
}

void start(const std::shared_ptr<TimerSeam::Impl>& impl, std::chrono::milliseconds interval, bool periodic,
           TimerSeam::Callback callback) {
    impl->callback = std::move(callback);
    // A periodic timer gets at least 1 ms: with 0 its due time would never move past the target
    // and advance() would loop forever.
    impl->interval = std::max(interval, std::chrono::milliseconds(periodic ? 1 : 0));
    impl->periodic = periodic;
    impl->active = true;
    ManualClock& clock = manualClock();
    if (clock.on) {
        if (impl->timer) impl->timer->stop();
        impl->due = clock.now + impl->interval;
        impl->order = clock.nextOrder++;
        const bool listed = std::any_of(clock.timers.begin(), clock.timers.end(),
                                        [&impl](const auto& weak) { return weak.lock() == impl; });
        if (!listed) clock.timers.push_back(impl);
        return;
    }
    if (!impl->timer) {
        impl->timer = std::make_unique<QTimer>();
        // Weak, because Impl owns the QTimer whose connection holds this lambda; a shared pointer
        // would form a cycle and keep Impl alive.
        std::weak_ptr<TimerSeam::Impl> weak = impl;
        QObject::connect(impl->timer.get(), &QTimer::timeout, [weak] {
            if (auto self = weak.lock(); self && self->active) fire(self);
        });
    }
    impl->timer->setSingleShot(!periodic);
    impl->timer->start(impl->interval);
}

}  // namespace

TimerSeam::TimerSeam() : d(std::make_shared<Impl>()) {}

TimerSeam::~TimerSeam() { stop(); }

void TimerSeam::startSingleShot(std::chrono::milliseconds delay, Callback callback) {
    start(d, delay, false, std::move(callback));
}

void TimerSeam::startPeriodic(std::chrono::milliseconds interval, Callback callback) {
    start(d, interval, true, std::move(callback));
}

void TimerSeam::stop() {
    d->active = false;
    if (d->timer) d->timer->stop();
}

bool TimerSeam::isActive() const { return d->active; }

std::chrono::milliseconds TimerSeam::now() {
    const ManualClock& clock = manualClock();
    return clock.on ? clock.now : realNow();
}

void TimerSeam::setManual(bool manual) {
    ManualClock& clock = manualClock();
    clock.on = manual;
    clock.now = std::chrono::milliseconds(0);
    clock.timers.clear();
}

bool TimerSeam::isManual() { return manualClock().on; }

// Picks the earliest due timer again after each callback, so timers started on the way also fire
// if they fall within the target. With an interval of 4 started at 0, advance(10) fires at 4 and
// 8, then leaves the clock at 10 and the next due time at 12.
void TimerSeam::advance(std::chrono::milliseconds by) {
    ManualClock& clock = manualClock();
    if (!clock.on) return;
    const std::chrono::milliseconds target = clock.now + std::max(by, std::chrono::milliseconds(0));
    for (;;) {
        std::shared_ptr<Impl> next;
        std::erase_if(clock.timers, [](const std::weak_ptr<Impl>& weak) {
            auto impl = weak.lock();
            return !impl || !impl->active;
        });
        for (const auto& weak : clock.timers) {
            auto impl = weak.lock();
            if (!impl || impl->due > target) continue;
            if (!next || impl->due < next->due || (impl->due == next->due && impl->order < next->order))
                next = impl;
        }
        if (!next) break;
        clock.now = next->due;
        // Rescheduled before the callback, so a stop or restart made inside it has the last word.
        // The new order number puts it behind timers already waiting for the same moment.
        if (next->periodic) {
            next->due += next->interval;
            next->order = clock.nextOrder++;
        }
        fire(next);
    }
    clock.now = target;
}

}  // namespace app
