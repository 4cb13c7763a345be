/*
 * Reads and writes a connected socket for the HTTP library while copying the bytes it hands out,
 * so that a request can later be examined as it came over the wire. Data goes from the socket into
 * a read buffer, and from there to the caller and the wire copy together. For each request on a
 * connection, beginRequest has to run before the first read, or the copy still holds the previous
 * request. The stream does not close the socket; that stays with its owner.
 */
#include "tools/sandbox/recording_stream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace sandbox {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

// A family other than IPv4 or IPv6 gives an empty ip and leaves port as it was.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

}  // namespace

RecordingStream::RecordingStream(socket_t sock, std::chrono::microseconds readTimeout,
                                 std::chrono::microseconds writeTimeout)
    : m_sock(sock), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout) {}

bool RecordingStream::pollFor(short events, std::chrono::microseconds timeout) const {
    pollfd fd{m_sock, events, 0};
    // Rounding up keeps a short timeout from becoming a poll that does not wait: 300 microseconds
    // give 1 ms, 1500 give 2 ms.
    const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count());
    for (;;) {
        const int ready = ::poll(&fd, 1, ms);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

bool RecordingStream::is_readable() const {
    // Buffered bytes have already left the socket, so poll would not report them; they must be
    // checked first.
    return m_bufferPos < m_buffer.size() || pollFor(POLLIN, m_readTimeout);
}

bool RecordingStream::is_writable() const { return pollFor(POLLOUT, m_writeTimeout); }

// Yields at most what is buffered, so a caller may get fewer bytes than it asked for. The result
// is 0 when the peer has closed and -1 on a timeout or error.
ssize_t RecordingStream::read(char* ptr, size_t size) {
    if (m_bufferPos >= m_buffer.size()) {
        if (!is_readable()) return -1;
        m_buffer.resize(kReadChunk);
        ssize_t n;
        do {
            n = ::recv(m_sock, m_buffer.data(), m_buffer.size(), 0);
        } while (n < 0 && errno == EINTR);
        // Shrinking to the bytes received keeps "position below size" meaning that unread data is
        // left; after a close or an error the buffer is empty.
        m_buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        m_bufferPos = 0;
        if (n <= 0) return n;
    }
    const std::size_t count = std::min(size, m_buffer.size() - m_bufferPos);
    std::memcpy(ptr, m_buffer.data() + m_bufferPos, count);
    // Just the bytes handed out are recorded. If recv took 300 bytes and the caller asks for 100,
    // the copy grows by 100 and the other 200 wait, as they may belong to the next request.
    m_wire.append(m_buffer, m_bufferPos, count);
    m_bufferPos += count;
    return static_cast<ssize_t>(count);
}

ssize_t RecordingStream::write(const char* ptr, size_t size) {
    std::size_t sent = 0;
    while (sent < size) {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL: a client that hung up must not end the process with SIGPIPE.
        const ssize_t n = ::send(m_sock, ptr + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0) {
            // Neither case is a failure: the loop waits for the socket again and resumes after the
            // bytes already sent.
            if (errno == EINTR || errno == EAGAIN) continue;
            return -1;
        }
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(sent);
}

void RecordingStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void RecordingStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

socket_t RecordingStream::socket() const { return m_sock; }

bool RecordingStream::waitForRequest(std::chrono::milliseconds timeout,
                                     const std::function<bool()>& keepWaiting) {
    if (m_bufferPos < m_buffer.size()) return true;
    // Short slices, so an idle keep-alive connection does not hold up the server's stop.
    constexpr auto slice = std::chrono::milliseconds(50);
    // Time is counted in whole slices, so a timeout of 120 ms allows three waits, up to 150 ms.
    for (auto waited = std::chrono::milliseconds(0); waited < timeout; waited += slice) {
        // A request already on its way is taken before giving up.
        if (!keepWaiting()) return pollFor(POLLIN, std::chrono::milliseconds(0));
        if (pollFor(POLLIN, slice)) return true;
    }
    return false;
}

void RecordingStream::beginRequest() {
    // The read buffer is kept, since it may already hold the start of this request. Views taken
    // from wire() before this call are no longer valid.
    m_wire.clear();
    m_recorded = false;
}

}  // namespace sandbox
