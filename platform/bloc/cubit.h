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
    explicit StateCore(State initial) : state(std::move(initial)) {}

    State state;
    std::map<std::uint64_t, std::function<void(const State&)>> listeners;
    std::uint64_t nextListener = 0;
    bool closed = false;

    void emit(State next) {
        if (closed || next == state) return;
        state = std::move(next);
        // Listeners may unsubscribe (or subscribe) while being told; tell those present now and
        // still subscribed when their turn comes.
        std::vector<std::uint64_t> ids;
        ids.reserve(listeners.size());
        for (const auto& entry : listeners) ids.push_back(entry.first);
        const State current = state;
        for (auto id : ids) {
            auto it = listeners.find(id);
            if (it == listeners.end()) continue;
            auto listener = it->second;
            listener(current);
        }
    }
};

}  // namespace detail

// Sends states to its listeners when they change. A state equal to the current one is not sent.
template <typename State>
class StateStreamable {
public:
    explicit StateStreamable(State initial)
        : core_(std::make_shared<detail::StateCore<State>>(std::move(initial))) {}
    virtual ~StateStreamable() { core_->closed = true; }
    StateStreamable(const StateStreamable&) = delete;
    StateStreamable& operator=(const StateStreamable&) = delete;

    const State& state() const { return core_->state; }

    // Calls `listener` with every later state until the subscription ends.
    [[nodiscard]] Subscription listen(std::function<void(const State&)> listener) {
        if (core_->closed) return {};
        const auto id = core_->nextListener++;
        core_->listeners.emplace(id, std::move(listener));
        std::weak_ptr<detail::StateCore<State>> weak = core_;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) core->listeners.erase(id);
        });
    }

    // After close no state is sent and no listener is kept.
    virtual void close() {
        core_->closed = true;
        core_->listeners.clear();
    }
    bool isClosed() const { return core_->closed; }

protected:
    void emit(State next) { core_->emit(std::move(next)); }
    const std::shared_ptr<detail::StateCore<State>>& core() const { return core_; }

private:
    std::shared_ptr<detail::StateCore<State>> core_;
};

// A state machine whose methods emit states directly.
template <typename State>
class Cubit : public StateStreamable<State> {
public:
    using StateType = State;
    explicit Cubit(State initial) : StateStreamable<State>(std::move(initial)) {}
};

}  // namespace platform
