#include "platform/ui/route_result.h"

#include "platform/bloc/error_reporter.h"

namespace platform {

void RouteResult::complete(const QVariant& value) {
    if (m_complete) return;
    m_complete = true;
    m_value = value;
    // A listener may drop the last other reference to this object.
    auto keepAlive = shared_from_this();
    auto listeners = std::exchange(m_listeners, {});
    for (auto& listener : listeners) {
        try {
            listener(m_value);
        } catch (...) {
            reportError(QStringLiteral("route result listener"), currentExceptionText());
        }
    }
}

void RouteResult::onComplete(Listener listener) {
    if (!listener) return;
    if (m_complete) {
        try {
            listener(m_value);
        } catch (...) {
            reportError(QStringLiteral("route result listener"), currentExceptionText());
        }
        return;
    }
    m_listeners.push_back(std::move(listener));
}

QCoro::Task<QVariant> RouteResult::wait(std::shared_ptr<RouteResult> result) {
    // A named awaiter: GCC 12 destroys a brace-initialised awaiter temporary of co_await twice.
    Awaiter awaiter{std::move(result)};
    co_return co_await awaiter;
}

}  // namespace platform
