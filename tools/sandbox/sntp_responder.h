#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace sandbox {

// A time server on 127.0.0.1 over UDP that answers SNTP requests with this machine's clock, so a
// program run against the sandbox can check its clock without reaching the internet.
class SntpResponder {
public:
    SntpResponder() = default;
    ~SntpResponder();
    SntpResponder(const SntpResponder&) = delete;
    SntpResponder& operator=(const SntpResponder&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one) and answers on a thread of its own until stop().
    // Throws std::runtime_error when the port cannot be bound.
    void start(int port = 0);
    void stop();
    int port() const { return m_port; }

private:
    void serve();

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace sandbox
