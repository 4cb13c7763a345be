/*
 * Ties a cancel function to the lifetime of a move-only object, so that it runs once, when the
 * last holder lets go or resets.
 */
#pragma once

#include <functional>
#include <utility>

namespace platform {

// A listener's registration; the listener is removed when the subscription is destroyed or reset.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    // The exchange empties the source explicitly, since a plain move may leave a std::function in
    // an unspecified state and the cancel could run twice.
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        // Emptied before the call, so a cancel that reaches reset() again finds nothing to run.
        if (auto cancel = std::exchange(m_cancel, {})) cancel();
    }
    bool active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

}  // namespace platform
