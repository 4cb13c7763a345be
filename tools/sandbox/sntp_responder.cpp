/*
 * Answers time requests over UDP from a single thread. Starting binds the socket and launches the
 * loop, which polls with a short timeout so that it notices the stop flag; stopping sets the flag,
 * joins the thread and then closes the socket. The socket descriptor doubles as the running state,
 * with -1 for stopped.
 */
#include "tools/sandbox/sntp_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace sandbox {
namespace {

// Added to Unix seconds, because NTP counts from 1900.
constexpr std::uint64_t kEraToUnix = 2208988800ULL;
constexpr std::size_t kPacket = 48;

// Seconds in the upper 32 bits, the fraction of a second in units of 1/2^32 in the lower. Half a
// second is 500000 microseconds, and (500000 << 32) / 1000000 gives 2^31.
std::uint64_t nowStamp() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    const std::uint64_t seconds = static_cast<std::uint64_t>(micros / 1000000) + kEraToUnix;
    const std::uint64_t fraction = (static_cast<std::uint64_t>(micros % 1000000) << 32) / 1000000;
    return (seconds << 32) | fraction;
}

// Writes from the last byte back, which gives network byte order on any machine.
void putStamp(unsigned char* at, std::uint64_t stamp) {
    for (int i = 7; i >= 0; --i) {
        at[i] = static_cast<unsigned char>(stamp & 0xff);
        stamp >>= 8;
    }
}

}  // namespace

SntpResponder::~SntpResponder() { stop(); }

void SntpResponder::start(int port) {
    if (m_socket >= 0) throw std::logic_error("the time server is already running");
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_socket >= 0) ::close(m_socket);
        m_socket = -1;
        throw std::runtime_error("cannot bind the time server on 127.0.0.1:" + std::to_string(port));
    }
    m_port = ntohs(address.sin_port);
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
}

void SntpResponder::stop() {
    if (m_socket < 0) return;
    m_stopping = true;
    // Joined before the close, so the loop never polls a closed descriptor; this can take about
    // one poll timeout of 100 ms.
    m_thread.join();
    ::close(m_socket);
    m_socket = -1;
}

void SntpResponder::serve() {
    while (!m_stopping) {
        pollfd ready{m_socket, POLLIN, 0};
        // Timeouts and errors both go back to test the stop flag.
        if (::poll(&ready, 1, 100) <= 0) continue;
        std::array<unsigned char, 512> request{};
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t size = ::recvfrom(m_socket, request.data(), request.size(), 0,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
        // The low three bits are the mode, and 3 is a client: a first byte of 0x23 passes, a
        // server's 0x24 doesn't. Packets under 48 bytes get no answer.
        if (size < static_cast<ssize_t>(kPacket) || (request[0] & 7) != 3) continue;  // clients only
        const std::uint64_t received = nowStamp();
        std::array<unsigned char, kPacket> reply{};
        reply[0] = 0x24;  // no leap warning, version 4, server
        reply[1] = 2;     // stratum: synchronised to another server
        reply[2] = request[2];
        reply[3] = static_cast<unsigned char>(-20);  // about a microsecond
        std::memcpy(reply.data() + 12, "LOCL", 4);
        putStamp(reply.data() + 16, received);
        // The client matches the reply to its request by this echo and uses it to work out the
        // delay.
        std::memcpy(reply.data() + 24, request.data() + 40, 8);  // originate: the client's transmit
        putStamp(reply.data() + 32, received);
        // Taken last, so that the time spent building the reply lies between the receive and
        // transmit stamps.
        putStamp(reply.data() + 40, nowStamp());
        ::sendto(m_socket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

}  // namespace sandbox
