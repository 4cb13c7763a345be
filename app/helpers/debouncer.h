#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <variant>

#include "app/base/timer_seam.h"

namespace app {

// Delays an action until a burst of calls has ended: each call replaces the pending one and
// restarts the delay. Every call's task finishes: true once its action has run, false when a
// later call superseded it or cancel() dropped it, so nobody waits on an action that never runs.
class Debouncer : public QObject {
    Q_OBJECT

public:
    using PlainAction = std::function<void()>;
    using AsyncAction = std::function<QCoro::Task<>()>;

    explicit Debouncer(std::chrono::milliseconds delay, QObject* parent = nullptr);
    ~Debouncer() override;

    // Schedules `action`; the task yields once it ran (rethrowing its failure) or was dropped.
    QCoro::Task<bool> call(PlainAction action);
    QCoro::Task<bool> call(AsyncAction action);
    QCoro::Task<bool> operator()(PlainAction action) { return call(std::move(action)); }

    // Drops the pending action, if any.
    void cancel();

    std::chrono::milliseconds delay() const { return m_delay; }
    bool isPending() const { return m_pending != nullptr; }

private:
    struct Pending;
    QCoro::Task<bool> schedule(std::variant<PlainAction, AsyncAction> action);
    void fire();
    void drop();

    std::chrono::milliseconds m_delay;
    TimerSeam m_timer;  // manual time in tests
    std::shared_ptr<Pending> m_pending;
};

}  // namespace app
