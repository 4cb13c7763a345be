#pragma once

#include <httplib.h>

#include <atomic>

#include "tools/sandbox/recording_stream.h"

namespace sandbox {

// The HTTP server under the sandbox: cpp-httplib's, with its connections read through a
// RecordingStream so handlers can see each request as it came over the wire.
class CapturingHttpServer final : public httplib::Server {
public:
    CapturingHttpServer();

    // The stream of the request this thread is handling; null outside a handler.
    static RecordingStream* currentStream();

    // Binds 127.0.0.1 on `port` (0: a free one); returns the port, or -1.
    int bindLoopback(int port);

private:
    class WorkerPool;

    bool process_and_close_socket(socket_t sock) override;

    std::atomic<WorkerPool*> m_pool{nullptr};  // while the server listens
};

}  // namespace sandbox
