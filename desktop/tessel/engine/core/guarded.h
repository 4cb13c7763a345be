#pragma once

#include <mutex>
#include <utility>

namespace tessel {

// A value that several threads read and write, each access under its own small lock.
template <typename T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : m_value(std::move(value)) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    T get() const {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    void set(T value) {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
    }
    // Runs `change` on the value under the lock and returns its result.
    template <typename Change>
    auto with(Change&& change) {
        std::lock_guard lock(m_mutex);
        return change(m_value);
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

}  // namespace tessel
