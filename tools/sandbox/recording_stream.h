#pragma once

#include <chrono>
#include <functional>
#include <httplib.h>
#include <string>
#include <string_view>

namespace sandbox {

// A connection's stream that keeps the bytes of the request being read, so the sandbox sees the
// headers in the order they came (the parsed request sorts them by name) and multipart bodies
// as sent.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(socket_t sock, std::chrono::microseconds readTimeout,
                    std::chrono::microseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

    // Waits up to `timeout` for the next request's first bytes, giving up early once
    // `keepWaiting` says no; false when nothing came.
    bool waitForRequest(std::chrono::milliseconds timeout, const std::function<bool()>& keepWaiting);

    // Starts the next request of the connection.
    void beginRequest();
    // The bytes read for the current request so far.
    std::string_view wire() const { return m_wire; }
    // Whether the current request was recorded already.
    bool recorded() const { return m_recorded; }
    void setRecorded() { m_recorded = true; }

private:
    bool pollFor(short events, std::chrono::microseconds timeout) const;

    socket_t m_sock;
    std::chrono::microseconds m_readTimeout;
    std::chrono::microseconds m_writeTimeout;
    std::string m_buffer;
    std::size_t m_bufferPos = 0;
    std::string m_wire;
    bool m_recorded = false;
};

}  // namespace sandbox
