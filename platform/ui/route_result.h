#pragma once

#include <QVariant>
#include <coroutine>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace platform {

// The result a route completes with: set once, when the route leaves the navigator. Listeners
// (plain callbacks or an awaiting coroutine) run synchronously inside complete(), while the
// widgets involved are still alive (their deletion is only scheduled).
class RouteResult : public std::enable_shared_from_this<RouteResult> {
public:
    using Listener = std::function<void(const QVariant&)>;

    // Completes with `value`; later calls are ignored. A listener's exception is reported.
    void complete(const QVariant& value);
    bool isComplete() const { return m_complete; }
    QVariant value() const { return m_value; }

    // Runs `listener` on completion, or at once when already complete.
    void onComplete(Listener listener);

    // The result as a task; resumes when complete() is called.
    static QCoro::Task<QVariant> wait(std::shared_ptr<RouteResult> result);

private:
    struct Awaiter {
        std::shared_ptr<RouteResult> result;
        bool await_ready() const noexcept { return result->isComplete(); }
        void await_suspend(std::coroutine_handle<> waiting) {
            result->onComplete([waiting](const QVariant&) { waiting.resume(); });
        }
        QVariant await_resume() const { return result->value(); }
    };

    bool m_complete = false;
    QVariant m_value;
    std::vector<Listener> m_listeners;
};

}  // namespace platform
