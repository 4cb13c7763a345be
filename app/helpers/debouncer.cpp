/*
 * Holds back an action until its delay has passed without another call. Each call drops the
 * waiting one, stores a new shared Pending, starts the timer and suspends on the Pending's
 * awaiter. When the timer fires, the action runs and finish() resumes the caller; a drop finishes
 * it with false instead. The Pending is shared because the waiting coroutine and a running async
 * action can both outlive the debouncer's own pointer to it.
 */
#include "app/helpers/debouncer.h"

#include "platform/bloc/error_reporter.h"

#include <coroutine>
#include <exception>

namespace app {

// One call's completion: set once, resumes the coroutine that waits on it.
struct Debouncer::Pending {
    std::variant<PlainAction, AsyncAction> action;
    bool done = false;
    bool ran = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;

    // Only the first call has an effect. The results are stored before resume(), which runs the
    // waiting coroutine inside this call and reads them in await_resume().
    void finish(bool hasRun, std::exception_ptr failure = {}) {
        if (done) return;
        done = true;
        ran = hasRun;
        error = std::move(failure);
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }

    struct Awaiter {
        std::shared_ptr<Pending> pending;
        // A Pending that is already finished is not waited on, since nothing would resume the
        // waiter later.
        bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->waiter = handle; }
        bool await_resume() const {
            if (pending->error) std::rethrow_exception(pending->error);
            return pending->ran;
        }
    };
};

namespace {

// The parameters are taken by value so that they live in the coroutine's frame: the callable and
// its captures must last until the awaited task ends.
QCoro::Task<> runAsync(Debouncer::AsyncAction action, std::shared_ptr<void> keep,
                       std::function<void(std::exception_ptr)> finish) {
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    finish(failure);
    (void)keep;
}

}  // namespace

Debouncer::Debouncer(std::chrono::milliseconds delay, QObject* parent) : QObject(parent), m_delay(delay) {}

Debouncer::~Debouncer() { drop(); }

QCoro::Task<bool> Debouncer::call(PlainAction action) { return schedule(std::move(action)); }

QCoro::Task<bool> Debouncer::call(AsyncAction action) { return schedule(std::move(action)); }

QCoro::Task<bool> Debouncer::schedule(std::variant<PlainAction, AsyncAction> action) {
    drop();
    auto pending = std::make_shared<Pending>();
    pending->action = std::move(action);
    m_pending = pending;
    m_timer.startSingleShot(m_delay, [this] { fire(); });
    // A named awaiter: GCC 12 destroys a brace-initialised awaiter temporary of co_await twice.
    Pending::Awaiter awaiter{pending};
    co_return co_await awaiter;
}

void Debouncer::cancel() { drop(); }

void Debouncer::drop() {
    m_timer.stop();
    if (auto pending = std::exchange(m_pending, nullptr)) pending->finish(false);
}

void Debouncer::fire() {
    // Taken out before the action runs, so an action that schedules again does not drop itself,
    // and cancel() no longer affects one that has started.
    auto pending = std::exchange(m_pending, nullptr);
    if (!pending) return;
    if (auto* plain = std::get_if<PlainAction>(&pending->action)) {
        try {
            if (*plain) (*plain)();
            pending->finish(true);
        } catch (...) {
            // A plain action has nobody to hand its failure to but the caller that awaits it.
            platform::reportError(QStringLiteral("Debouncer"), platform::currentExceptionText());
            pending->finish(true, std::current_exception());
        }
        return;
    }
    auto& async = std::get<AsyncAction>(pending->action);
    // An empty action counts as run, as in the plain case.
    if (!async) {
        pending->finish(true);
        return;
    }
    auto task = runAsync(
        async, pending, [pending](std::exception_ptr failure) { pending->finish(true, std::move(failure)); });
    (void)task;  // runs on by itself; its frame frees itself when done
}

}  // namespace app
