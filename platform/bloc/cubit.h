#pragma once

#include "platform/bloc/subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

namespace detail {

// The state and listeners of one state machine. Kept in a shared block so that emitters held by
// handlers still in flight can tell that their state machine has closed.
template <typename State>
struct StateCore {
    explicit StateCore(State initial) : state(std::make_shared<const State>(std::move(initial))) {}

    // Shared so that a listener's argument stays alive, unchanged, for its whole call even when
    // the state moves on meanwhile; sending it to every listener copies nothing.
    std::shared_ptr<const State> state;
    std::map<std::uint64_t, std::function<void(const State&)>> listeners;
    std::uint64_t nextListener = 0;
    std::uint64_t emitted = 0;  // counts the states sent, so a sending round sees a newer one
    bool closed = false;

    void emit(State next) {
        if (closed || next == *state) return;
        const std::shared_ptr<const State> current = std::make_shared<const State>(std::move(next));
        state = current;
        const std::uint64_t round = ++emitted;
        // Listeners may unsubscribe (or subscribe) while being told; tell those present now and
        // still subscribed when their turn comes. A listener that emits again has had the newer
        // state sent to every listener: the rest of this round would only bring them back to
        // the older one, so it stops.
        std::vector<std::uint64_t> ids;
        ids.reserve(listeners.size());
        for (const auto& entry : listeners) ids.push_back(entry.first);
        for (auto id : ids) {
            if (closed || emitted != round) return;
            auto it = listeners.find(id);
            if (it == listeners.end()) continue;
            auto listener = it->second;
            listener(*current);
        }
    }
};

}  // namespace detail

// Sends states to its listeners when they change. A state equal to the current one is not sent.
template <typename State>
class StateStreamable {
public:
    explicit StateStreamable(State initial)
        : m_core(std::make_shared<detail::StateCore<State>>(std::move(initial))) {}
    virtual ~StateStreamable() { m_core->closed = true; }
    StateStreamable(const StateStreamable&) = delete;
    StateStreamable& operator=(const StateStreamable&) = delete;

    const State& state() const { return *m_core->state; }

    // Calls `listener` with every later state until the subscription ends.
    [[nodiscard]] Subscription listen(std::function<void(const State&)> listener) {
        if (m_core->closed) return {};
        const auto id = m_core->nextListener++;
        m_core->listeners.emplace(id, std::move(listener));
        std::weak_ptr<detail::StateCore<State>> weak = m_core;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) core->listeners.erase(id);
        });
    }

    // After close no state is sent and no listener is kept.
    virtual void close() {
        m_core->closed = true;
        m_core->listeners.clear();
    }
    bool isClosed() const { return m_core->closed; }

protected:
    void emit(State next) { m_core->emit(std::move(next)); }
    const std::shared_ptr<detail::StateCore<State>>& core() const { return m_core; }

private:
    std::shared_ptr<detail::StateCore<State>> m_core;
};

// A state machine whose methods emit states directly.
template <typename State>
class Cubit : public StateStreamable<State> {
public:
    using StateType = State;
    explicit Cubit(State initial) : StateStreamable<State>(std::move(initial)) {}
};

}  // namespace platform
