#pragma once

#include <memory>
#include <utility>

#include "platform/bloc/subscription.h"

namespace app {

// A screen's hold on the machine it draws: made with the machine and the drawing step, it draws
// the current state and every later one; let go (with the screen), it stops listening first and
// then closes the machine, so nothing is drawn into a screen on its way out.
template <class Bloc>
class ChatMachineHold {
public:
    ChatMachineHold() = default;
    template <class Draw>
    ChatMachineHold(std::shared_ptr<Bloc> bloc, Draw draw) : m_bloc(std::move(bloc)) {
        m_subscription = m_bloc->listen(draw);
        draw(m_bloc->state());
    }
    ChatMachineHold(ChatMachineHold&&) = default;
    ChatMachineHold& operator=(ChatMachineHold&& other) noexcept {
        if (this != &other) {
            release();
            m_bloc = std::move(other.m_bloc);
            m_subscription = std::move(other.m_subscription);
        }
        return *this;
    }
    ChatMachineHold(const ChatMachineHold&) = delete;
    ChatMachineHold& operator=(const ChatMachineHold&) = delete;
    ~ChatMachineHold() { release(); }

    Bloc* get() const { return m_bloc.get(); }
    Bloc* operator->() const { return m_bloc.get(); }

private:
    void release() {
        m_subscription.reset();
        if (m_bloc) m_bloc->close();
        m_bloc.reset();
    }

    std::shared_ptr<Bloc> m_bloc;
    platform::Subscription m_subscription;
};

}  // namespace app
