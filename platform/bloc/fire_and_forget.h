#pragma once

#include "platform/bloc/detached_tasks.h"
#include "platform/bloc/error_reporter.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

namespace detail {
template <typename T>
QCoro::Task<> runReported(QCoro::Task<T> task, QString what) {
    DetachedTasks::Running running;
    try {
        co_await std::move(task);
    } catch (...) {
        reportError(what, currentExceptionText());
    }
}
}  // namespace detail

// Starts `task` without waiting for it. Its failure is reported under `what`; an exception that
// escapes a detached coroutine never ends the process. The coroutine frame frees itself when done.
template <typename T>
void fireAndForget(QCoro::Task<T>&& task, const QString& what) {
    auto detached = detail::runReported(std::move(task), what);
    (void)detached;  // a QCoro task runs on; dropping its handle detaches it
}

}  // namespace platform
