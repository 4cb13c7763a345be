#pragma once

#include <QFuture>
#include <QtGlobal>
#include <QPromise>
#include <QThreadPool>
#include <cstddef>
#include <exception>
#include <memory>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `work` on the shared thread pool and resumes the awaiting coroutine on its own thread with
// the result, or with the exception `work` threw. For parsing that would hold the GUI thread for
// frames: `work` must touch nothing the GUI thread uses meanwhile (no widgets, no store). `work`
// itself is destroyed on the worker, so what it owns (a parsed reply) is freed there too.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runOnWorker(Work work) {
    using Result = std::invoke_result_t<Work&>;
    // The result travels by pointer: QFuture hands out copies.
    auto promise = std::make_shared<QPromise<std::shared_ptr<Result>>>();
    QFuture<std::shared_ptr<Result>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            promise->addResult(std::make_shared<Result>(work()));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    std::shared_ptr<Result> result = co_await future;
    co_return std::move(*result);
}

// Under these sizes a parse takes well under a frame: it stays on the caller's thread, which
// saves the hop (and keeps small answers in the order they came).
inline constexpr qsizetype kWorkerTextBytes = 128 * 1024;
inline constexpr std::size_t kWorkerRecords = 100;

// runOnWorker when `large`, else `work` at once on this thread.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runOnWorkerWhen(bool large, Work work) {
    if (!large) co_return work();
    co_return co_await runOnWorker(std::move(work));
}

}  // namespace platform
