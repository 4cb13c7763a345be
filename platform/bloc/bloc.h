#pragma once

#include "platform/bloc/cubit.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/bloc/error_reporter.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace platform {

// What a handler emits states through. It outlives neither the state machine's open life nor
// its sense: after close, emitting does nothing.
template <typename State>
class Emitter {
public:
    explicit Emitter(std::weak_ptr<detail::StateCore<State>> core) : m_core(std::move(core)) {}
    void operator()(State next) const {
        if (auto core = m_core.lock()) core->emit(std::move(next));
    }
    bool isDone() const {
        auto core = m_core.lock();
        return !core || core->closed;
    }
    // The current state, as a handler that has waited may need to see it.
    State state() const {
        auto core = m_core.lock();
        return core ? *core->state : State{};
    }

private:
    std::weak_ptr<detail::StateCore<State>> m_core;
};

namespace detail {
template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<QCoro::Task<T>> : std::true_type {};

template <typename Event>
std::type_index eventType(const Event& event) {
    if constexpr (requires { std::variant_size<Event>::value; }) {
        return std::visit([](const auto& alternative) { return std::type_index(typeid(alternative)); },
                          event);
    } else {
        return std::type_index(typeid(event));
    }
}

template <typename E, typename Event>
const E& eventAs(const Event& event) {
    if constexpr (requires { std::variant_size<Event>::value; }) {
        return std::get<E>(event);
    } else {
        return event;
    }
}

QString typeName(const std::type_info& type);
QString typeName(std::type_index type);
}  // namespace detail

// An event-to-state machine. Events added with `add` reach their handler from the event loop,
// never inside `add` itself, in the order they were added. A handler may be a coroutine, and
// several may be in flight at once. A handler's exception is reported and the machine goes on.
// Made with std::make_shared, a machine stays alive while one of its handlers is in flight.
template <typename Event, typename State>
class Bloc : public StateStreamable<State>, public std::enable_shared_from_this<Bloc<Event, State>> {
public:
    using EventType = Event;
    using StateType = State;
    using Emit = Emitter<State>;

    explicit Bloc(State initial) : StateStreamable<State>(std::move(initial)) {}

    void add(Event event) {
        if (this->isClosed()) return;
        QMetaObject::invokeMethod(
            &m_dispatcher, [this, event = std::move(event)]() mutable { dispatch(std::move(event)); },
            Qt::QueuedConnection);
    }

protected:
    // Registers the handler of events of type E: void(const E&, Emit) or QCoro::Task<>(const E&, Emit).
    template <typename E, typename Handler>
    void on(Handler handler) {
        auto shared = std::make_shared<Handler>(std::move(handler));
        m_handlers[std::type_index(typeid(E))] =
            [shared](Bloc* self, const Event& event,
                     [[maybe_unused]] std::shared_ptr<void> keepAlive) {  // held until the handler ends
                auto task = run<E>(self, shared, detail::eventAs<E>(event), std::move(keepAlive));
                (void)task;  // runs on by itself
            };
    }

    // Called with the text of a handler's uncaught exception, after it was reported.
    virtual void onError(const QString& /*message*/) {}

private:
    template <typename E, typename Handler>
    static QCoro::Task<> run(
        Bloc* self, std::shared_ptr<Handler> handler, E event,
        [[maybe_unused]] std::shared_ptr<void> keepAlive) {  // held until the handler ends
        DetachedTasks::Running running;
        Emit emit(self->core());
        const QString where =
            detail::typeName(typeid(*self)) + QStringLiteral(" handling ") + detail::typeName(typeid(E));
        try {
            using Result = std::invoke_result_t<Handler&, const E&, Emit>;
            if constexpr (detail::IsTask<Result>::value) {
                co_await (*handler)(event, emit);
            } else {
                (*handler)(event, emit);
            }
        } catch (...) {
            const QString message = currentExceptionText();
            reportError(where, message);
            // A closed or destroyed machine hears nothing more.
            if (!emit.isDone()) self->onError(message);
        }
    }

    void dispatch(Event event) {
        if (this->isClosed()) return;
        const auto type = detail::eventType(event);
        auto it = m_handlers.find(type);
        if (it == m_handlers.end()) {
            reportError(detail::typeName(typeid(*this)), QStringLiteral("no handler for an added event"));
            return;
        }
        std::shared_ptr<void> keepAlive = this->weak_from_this().lock();
        it->second(this, event, std::move(keepAlive));
    }

    using Handler = std::function<void(Bloc*, const Event&, std::shared_ptr<void>)>;
    std::unordered_map<std::type_index, Handler> m_handlers;
    QObject m_dispatcher;  // queued events die with the machine
};

}  // namespace platform
