#include "platform/ui/route_result.h"

#include "platform/bloc/error_reporter.h"

namespace platform {

void RouteResult::complete(const QVariant& value) {
    if (complete_) return;
    complete_ = true;
    value_ = value;
    // A listener may drop the last other reference to this object.
    auto keepAlive = shared_from_this();
    auto listeners = std::exchange(listeners_, {});
    for (auto& listener : listeners) {
        try {
            listener(value_);
        } catch (...) {
            reportError(QStringLiteral("route result listener"), currentExceptionText());
        }
    }
}

void RouteResult::onComplete(Listener listener) {
    if (!listener) return;
    if (complete_) {
        try {
            listener(value_);
        } catch (...) {
            reportError(QStringLiteral("route result listener"), currentExceptionText());
        }
        return;
    }
    listeners_.push_back(std::move(listener));
}

QCoro::Task<QVariant> RouteResult::wait(std::shared_ptr<RouteResult> result) {
    // A named awaiter: GCC 12 destroys a brace-initialised awaiter temporary of co_await twice.
    Awaiter awaiter{std::move(result)};
    co_return co_await awaiter;
}

}  // namespace platform
