#include "tools/sandbox/capturing_http_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox {
namespace {

thread_local RecordingStream* tCurrentStream = nullptr;

// Enough workers for the connections a desktop client keeps open at once plus long-lived
// streaming answers: a live class alone listens to some fifteen database nodes, each a
// connection (and a worker) of its own.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kRequestsPerConnection = 100;

std::chrono::microseconds duration(time_t sec, time_t usec) {
    return std::chrono::seconds(sec) + std::chrono::microseconds(usec);
}

}  // namespace

// The library's pool, counting the connections accepted but not yet given a worker.
class CapturingHttpServer::WorkerPool final : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t workers) : m_pool(workers) {}
    void enqueue(std::function<void()> fn) override {
        ++m_waiting;
        m_pool.enqueue([this, fn = std::move(fn)] {
            --m_waiting;
            fn();
        });
    }
    void shutdown() override { m_pool.shutdown(); }
    bool connectionsWaiting() const { return m_waiting.load() > 0; }

private:
    httplib::ThreadPool m_pool;
    std::atomic<int> m_waiting{0};
};

CapturingHttpServer::CapturingHttpServer() {
    new_task_queue = [this] {
        auto* pool = new WorkerPool(kWorkers);
        m_pool = pool;
        return pool;
    };
    set_keep_alive_max_count(kRequestsPerConnection);
    // The library's default, SO_REUSEPORT, lets a second server bind a port in use and take
    // half its connections; SO_REUSEADDR only allows rebinding a port whose server has gone.
    set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

RecordingStream* CapturingHttpServer::currentStream() { return tCurrentStream; }

int CapturingHttpServer::bindLoopback(int port) {
    int bound = port;
    if (port == 0) {
        bound = bind_to_any_port("127.0.0.1");
    } else if (!bind_to_port("127.0.0.1", port)) {
        bound = -1;
    }
    // The library listens with a backlog of 5; many parallel connects would then wait for
    // SYN retries. Listening again only widens the queue.
    if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool CapturingHttpServer::process_and_close_socket(socket_t sock) {
    // Answers go out at once: with Nagle's algorithm on, each answer after the first on a kept-alive
    // connection waits for the client's delayed acknowledgement (about 40 ms a request).
    int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    RecordingStream stream(sock, duration(read_timeout_sec_, read_timeout_usec_),
                           duration(write_timeout_sec_, write_timeout_usec_));
    tCurrentStream = &stream;
    const auto running = [this] { return svr_sock_ != INVALID_SOCKET; };
    // Between two requests a kept-alive connection gives its worker up as soon as another
    // connection waits for one: a burst of clients is served instead of queuing behind
    // connections that send nothing (a client opens a new connection for its next request).
    const auto idleAndNeeded = [this, &running] {
        const WorkerPool* pool = m_pool.load();
        return running() && !(pool && pool->connectionsWaiting());
    };
    bool ok = false;
    bool first = true;
    for (std::size_t left = keep_alive_max_count_;
         left > 0 && stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_),
                                           first ? std::function<bool()>(running) : idleAndNeeded);
         --left) {
        first = false;
        stream.beginRequest();
        bool closed = false;
        ok = process_request(stream, left == 1 || !running(), closed, nullptr);
        if (!ok || closed) break;
    }
    tCurrentStream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace sandbox
